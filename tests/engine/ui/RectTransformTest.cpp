#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class RectTransform : public testing::Test, protected uitest::UiTestScene {
protected:
    engine::Canvas& canvas = MakeCanvas("hud");
};

// The 1080 x 1920 canvas spans x in [-540, 540] and y in [-960, 960] around its centre.
TEST_F(RectTransform, PlacesWidgetsByAnchorsPivotAnchoredPositionAndSize) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        Rect expected; // in canvas units around the canvas centre
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {200, 100}, {0, 150, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {-520, 850, 300, 80}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-520, -940, 1040, 1880}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 120}, {-490, -910, 980, 120}},
        {"bottom-right, pivot at its corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 60}, {480, -950, 50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = MakeWidget(canvas, c.name, {0, 0}, {0, 0});
        rect.Set(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.size);
        ExpectRectNear(rect.WorldRect(), c.expected);
        // Screen pixels: half the canvas units, from the lower-left corner of the 540 x 960 screen.
        ExpectRectNear(rect.ScreenRect(), {270.0f + c.expected.x * 0.5f, 480.0f + c.expected.y * 0.5f,
                                           c.expected.width * 0.5f, c.expected.height * 0.5f});
    }
}

TEST_F(RectTransform, ChildLaysOutInItsParentsRectangle) {
    engine::RectTransform& panel = MakeWidget(canvas, "panel", {0, 0}, {0, 0});
    panel.Set({0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80});
    engine::RectTransform& rightHalf = MakeWidget(panel, "right half", {0, 0}, {0, 0});
    rightHalf.Set({0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    ExpectRectNear(rightHalf.WorldRect(), {-370, 850, 150, 80});
    EXPECT_EQ(rightHalf.Size(), Vector2(150, 80));

    // A plain object (no RectTransform) passes its parent's rectangle on.
    auto& group = scene.CreateGameObject("group", &panel.transform());
    engine::RectTransform& inGroup = MakeWidget(group, "icon", {0, 0}, {0, 0});
    inGroup.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRectNear(inGroup.WorldRect(), {-520, 850, 300, 80});
}

// Layout runs only for what changed; each of these changes above a widget must still reach its Transform
// by the next frame, with no rectangle query in between.
TEST_F(RectTransform, ChangesAboveAWidgetReachItsTransformByTheNextFrame) {
    struct Nest {
        engine::RectTransform* panel;
        engine::RectTransform* wide;
        engine::GameObject* group; // a plain object between the panel and the corner widget
        engine::RectTransform* corner;
    };
    const struct {
        const char* name;
        void (*change)(Nest&);
        Vector2 expected; // the corner widget's local position: the panel's upper-right corner
    } cases[] = {
        {"the panel grows", [](Nest& n) { n.panel->SetSizeDelta({600, 300}); }, {300, 150}},
        {"the panel's anchors stretch it over the canvas",
         [](Nest& n) { n.panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); },
         {540, 960}},
        {"the plain object between moves to a wider panel",
         [](Nest& n) { n.group->transform().SetParent(&n.wide->transform(), false); },
         {400, 50}},
        {"the plain object between becomes a widget of 100 x 100",
         [](Nest& n) { n.group->AddComponent<engine::RectTransform>(); },
         {50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nest nest{&MakeWidget(canvas, "panel", {0, 0}, {400, 200}), &MakeWidget(canvas, "wide", {0, 0}, {800, 100}),
                  nullptr, nullptr};
        nest.group = &scene.CreateGameObject("group", &nest.panel->transform());
        nest.corner = &MakeWidget(*nest.group, "corner", {0, 0}, {50, 50}).Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
        scene.Tick(Dt);
        EXPECT_EQ(Vector2(nest.corner->transform().LocalPosition()), Vector2(200, 100));

        c.change(nest);
        scene.Tick(Dt);
        EXPECT_EQ(Vector2(nest.corner->transform().LocalPosition()), c.expected);
    }
}

// A widget keeps the rectangle it last worked out; every change it depends on must reach the next query at
// once, with no frame between: the fields above it and its own, the tree, the screen and the canvas.
TEST_F(RectTransform, ARectangleQueryFollowsEveryChangeItDependsOnAtOnce) {
    struct Nest {
        engine::Scene* scene;
        engine::Canvas* canvas;
        engine::RectTransform* panel;
        engine::RectTransform* wide;
        engine::GameObject* group; // a plain object between the panel and the filling widget
        engine::RectTransform* fill; // stretched over the group's rectangle, which is the panel's
    };
    const struct {
        const char* name;
        void (*change)(Nest&);
        Vector2 expected; // the filling widget's size
    } cases[] = {
        {"the panel grows", [](Nest& n) { n.panel->SetSizeDelta({600, 300}); }, {600, 300}},
        {"the panel's anchors stretch it over the canvas",
         [](Nest& n) { n.panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); },
         {1080, 1920}},
        {"the plain object between moves to a wider panel",
         [](Nest& n) { n.group->transform().SetParent(&n.wide->transform(), false); },
         {800, 100}},
        {"the plain object between becomes a widget of 100 x 100",
         [](Nest& n) { n.group->AddComponent<engine::RectTransform>(); },
         {100, 100}},
        {"the widget's own margin", [](Nest& n) { n.fill->SetSizeDelta({-20, -20}); }, {380, 180}},
        {"the screen turns under a panel stretched over the canvas",
         [](Nest& n) {
             n.panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             EXPECT_EQ(n.fill->Size(), Vector2(1080, 1920));
             n.scene->screen = {1920, 1080};
         },
         {1920, 1080}},
        {"the canvas's reference resolution halves under a stretched panel",
         [](Nest& n) {
             n.panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             EXPECT_EQ(n.fill->Size(), Vector2(1080, 1920));
             n.canvas->SetReferenceResolution({540, 960});
         },
         {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nest nest{&scene, &canvas, &MakeWidget(canvas, "panel", {0, 0}, {400, 200}),
                  &MakeWidget(canvas, "wide", {0, 0}, {800, 100}), nullptr, nullptr};
        nest.group = &scene.CreateGameObject("group", &nest.panel->transform());
        nest.fill = &MakeWidget(*nest.group, "fill", {0, 0}, {0, 0}).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        EXPECT_EQ(nest.fill->Size(), Vector2(400, 200));
        c.change(nest);
        ExpectRectNear(nest.fill->LocalRect(), {-c.expected.x * 0.5f, -c.expected.y * 0.5f, c.expected.x, c.expected.y});
        scene.screen = {540, 960};
        canvas.SetReferenceResolution({1080, 1920});
    }
}

TEST_F(RectTransform, AnchoredWidgetsKeepTheirCornerWhenTheScreenChanges) {
    engine::RectTransform& topLeft = MakeWidget(canvas, "coins", {0, 0}, {0, 0});
    topLeft.Set({0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80});
    engine::RectTransform& bottomRight = MakeWidget(canvas, "button", {0, 0}, {0, 0});
    bottomRight.Set({1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 60});
    const struct {
        int width, height;
        float scale;
    } screens[] = {{1080, 1920, 1.0f}, {1920, 1080, 1.0f}, {540, 960, 0.5f}, {1000, 1000, 1000.0f / 1440.0f}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        scene.screen = {s.width, s.height};
        scene.Tick(Dt);
        const auto w = static_cast<float>(s.width);
        const auto h = static_cast<float>(s.height);
        ExpectRectNear(topLeft.ScreenRect(), {20 * s.scale, h - 110 * s.scale, 300 * s.scale, 80 * s.scale});
        ExpectRectNear(bottomRight.ScreenRect(), {w - 60 * s.scale, 10 * s.scale, 50 * s.scale, 60 * s.scale});
        EXPECT_EQ(topLeft.AnchoredPosition(), Vector2(20, -30)) << "a resize keeps the anchored position";
    }
}

TEST_F(RectTransform, TransformPositionIsThePivotInScreenPixelsAndMovesAreAdopted) {
    engine::RectTransform& coin = MakeWidget(canvas, "coin", {100, 200}, {40, 40});
    coin.Layout();
    EXPECT_EQ(coin.transform().Position(), Vector3(320, 580, 0));

    // A world move (a tween, the flying coins) lands in screen pixels and becomes the anchored position.
    coin.transform().SetPosition({100, 100, 0});
    scene.Tick(Dt);
    EXPECT_NEAR(coin.AnchoredPosition().x, -340.0f, 1e-3f);
    EXPECT_NEAR(coin.AnchoredPosition().y, -760.0f, 1e-3f);
    ExpectRectNear(coin.ScreenRect(), {90, 90, 20, 20});

    // A local move (a follower placing itself in its parent's space) is adopted the same way.
    coin.transform().SetLocalPosition({-50, 25, 0});
    EXPECT_NEAR(coin.WorldRect().center().x, -50.0f, 1e-3f);
    EXPECT_EQ(coin.AnchoredPosition(), Vector2(-50, 25));
    EXPECT_EQ(coin.transform().LocalPosition(), Vector3(-50, 25, 0)) << "an adopted move is left as it is";

    // Writing the field afterwards wins over the Transform.
    coin.SetAnchoredPosition({0, 0});
    EXPECT_EQ(coin.ScreenRect().center(), Vector2(270, 480));
}

TEST_F(RectTransform, ScaleAndRotationFromTheTransformTurnAboutThePivot) {
    engine::RectTransform& badge = MakeWidget(canvas, "badge", {0, 0}, {200, 100});
    badge.SetPivot({0, 0}); // lower-left corner at the canvas centre
    badge.transform().SetLocalScale({2, 2, 1});
    ExpectRectNear(badge.WorldRect(), {0, 0, 400, 200});
    badge.transform().SetLocalScale({1, 1, 1});
    badge.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRectNear(badge.WorldRect(), {-100, 0, 100, 200});

    // Hit testing follows the turned rectangle: (-50, 150) is inside it, (150, 50) no longer is.
    EXPECT_TRUE(badge.ContainsScreenPoint(Screen({-50, 150})));
    EXPECT_FALSE(badge.ContainsScreenPoint(Screen({150, 50})));
    Vector2 local;
    ASSERT_TRUE(badge.ScreenPointToLocalPoint(Screen({-50, 150}), local));
    EXPECT_NEAR(local.x, 150.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);

    badge.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(badge.ContainsScreenPoint(Screen({0, 0}))) << "a widget scaled to nothing covers nothing";
    EXPECT_FALSE(badge.ScreenPointToLocalPoint(Screen({0, 0}), local));
}

TEST_F(RectTransform, CanvasRectangleLocalPointsMatchTheCanvas) {
    // A follower converts screen points into the canvas rectangle's space and sets its local position.
    auto& canvasRect = *canvas.GetComponent<engine::RectTransform>();
    Vector2 local;
    ASSERT_TRUE(canvasRect.ScreenPointToLocalPoint({135, 720}, local));
    EXPECT_NEAR(local.x, canvas.ScreenToCanvasPoint({135, 720}).x, 1e-3f);
    EXPECT_NEAR(local.y, 480.0f, 1e-3f);
    ExpectRectNear(canvasRect.WorldRect(), {-540, -960, 1080, 1920});

    engine::RectTransform& bar = MakeWidget(canvas, "bar", {0, 0}, {100, 20});
    bar.transform().SetLocalPosition({local.x, local.y, 0});
    EXPECT_NEAR(bar.ScreenRect().center().x, 135.0f, 1e-3f);
    EXPECT_NEAR(bar.ScreenRect().center().y, 720.0f, 1e-3f);
}

} // namespace
