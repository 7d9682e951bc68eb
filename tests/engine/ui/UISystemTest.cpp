/*
 * Checks how the UI system picks the widget under a pointer, turns presses and releases into
 * clicks, builds its draw list and places its canvases. Pointer tests give the scene an input
 * state and run frames, then read click counters that the buttons raise. Drawing and layout tests
 * change canvases or widgets and read the draw order, the modal canvas or the Transforms, some at
 * once and some after a frame. Table tests build a new scene for each row, so no widget or input
 * state carries over. The scene's 540 x 960 screen shows canvas units at half a pixel each.
 */
#include "engine/ui/UISystem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Starts from an empty list, so the result holds just the items of this one collection.
std::vector<engine::UIDrawItem> DrawList(engine::UISystem& ui) {
    std::vector<engine::UIDrawItem> items;
    ui.CollectDrawList(items);
    return items;
}

using engine::Vector2;

// The fixture has the same name as the class under test, so the engine's class has to be written
// as engine::UISystem here.
class UISystem : public testing::Test, protected uitest::UiTestScene {};

// Two buttons overlapping around the canvas centre; a tap at the centre must reach exactly one of them.
TEST_F(UISystem, TopmostButtonTakesThePress) {
    struct Case {
        const char* name;
        // Builds the scene and returns which of "lower"/"upper" should get the click.
        std::function<void(UiTestScene&, int& lower, int& upper)> build;
    };
    const Case cases[] = {
        {"a later sibling is drawn on top",
         [](UiTestScene& s, int& lower, int& upper) {
             // The buttons overlap without coinciding: lower spans x -100 to 100 and upper -50 to
             // 150. The tap at x = 10 lies in both, so drawing order alone decides.
             auto& canvas = s.MakeCanvas("hud");
             s.MakeButton(canvas, "lower", {0, 0}, {200, 200}, lower);
             s.MakeButton(canvas, "upper", {50, 0}, {200, 200}, upper);
         }},
        {"a child is drawn over its parent",
         [](UiTestScene& s, int& lower, int& upper) {
             auto& canvas = s.MakeCanvas("hud");
             auto& parent = s.MakeButton(canvas, "lower", {0, 0}, {400, 400}, lower);
             s.MakeButton(parent, "upper", {0, 0}, {100, 100}, upper);
         }},
        {"a later panel's button is drawn over an earlier panel's",
         [](UiTestScene& s, int& lower, int& upper) {
             auto& canvas = s.MakeCanvas("hud");
             auto& first = s.MakeWidget(canvas, "first", {0, 0}, {400, 400});
             s.MakeButton(first, "lower", {0, 0}, {200, 200}, lower);
             auto& second = s.MakeWidget(canvas, "second", {0, 0}, {400, 400});
             s.MakeButton(second, "upper", {50, 0}, {200, 200}, upper);
             // This widget comes last in the panel but has no image. It spans -5 to 5 on both
             // axes, so the tap at (10, 10) misses it anyway.
             s.MakeWidget(second, "plain", {0, 0}, {10, 10});
         }},
        {"a higher sorting order wins over creation order",
         [](UiTestScene& s, int& lower, int& upper) {
             // The popup is made first, so by creation order alone the hud would be on top and
             // lower would get the click.
             auto& popup = s.MakeCanvas("popup", 5);
             auto& hud = s.MakeCanvas("hud", 0);
             s.MakeButton(popup, "upper", {0, 0}, {200, 200}, upper);
             s.MakeButton(hud, "lower", {0, 0}, {200, 200}, lower);
         }},
        {"equal sorting orders keep creation order",
         [](UiTestScene& s, int& lower, int& upper) {
             auto& first = s.MakeCanvas("first", 2);
             auto& second = s.MakeCanvas("second", 2);
             // The upper button is made before the lower one, so it is the order of the canvases
             // that counts here, not that of the buttons.
             s.MakeButton(second, "upper", {0, 0}, {200, 200}, upper);
             s.MakeButton(first, "lower", {0, 0}, {200, 200}, lower);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene world;
        int lower = 0;
        int upper = 0;
        c.build(world, lower, upper);
        // The point is slightly off centre but inside both buttons in each row. Exactly one
        // counter may rise, so a press that reached both would fail as well.
        world.Tap(Screen({10, 10}));
        EXPECT_EQ(upper, 1);
        EXPECT_EQ(lower, 0);
    }
}

TEST_F(UISystem, HiddenOrDisabledWidgetsLetThePressThroughToTheButtonBeneath) {
    struct Case {
        const char* name;
        // Gets the upper canvas and its button, and must take the button out of the pointer's way
        // by one means or another.
        std::function<void(engine::Canvas& topCanvas, engine::Button& top)> hide;
    };
    const Case cases[] = {
        {"its canvas is disabled", [](engine::Canvas& canvas, engine::Button&) { canvas.SetEnabled(false); }},
        {"its canvas object is inactive",
         [](engine::Canvas& canvas, engine::Button&) { canvas.gameObject().SetActive(false); }},
        {"its object is inactive", [](engine::Canvas&, engine::Button& top) { top.gameObject().SetActive(false); }},
        {"its button and image are disabled",
         [](engine::Canvas&, engine::Button& top) {
             // Both components have to go. With only the button disabled, its image would still
             // catch the press, as a row of BlockingWidgetsSwallowThePress shows.
             top.SetEnabled(false);
             top.GetComponent<engine::Image>()->SetEnabled(false);
         }},
        {"its image takes no raycasts and its button is disabled",
         [](engine::Canvas&, engine::Button& top) {
             // Here the image stays enabled and visible but no longer catches the pointer, so
             // disabling the button is enough to open the way.
             top.GetComponent<engine::Image>()->raycastTarget = false;
             top.SetEnabled(false);
         }},
        {"a canvas group above lets raycasts through",
         [](engine::Canvas&, engine::Button& top) {
             top.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         }},
        {"a nested canvas above it is disabled",
         [](engine::Canvas&, engine::Button& top) {
             // The button's parent is the panel, which becomes a nested canvas. Disabling that
             // hides the branch while the popup canvas itself stays enabled.
             top.transform().Parent()->gameObject().AddComponent<engine::Canvas>().SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene world;
        int beneath = 0;
        int top = 0;
        auto& hud = world.MakeCanvas("hud", 0);
        // Both buttons are 300 x 300 at the centre, so the lower one can be reached only if the
        // upper one lets the press through.
        world.MakeButton(hud, "beneath", {0, 0}, {300, 300}, beneath);
        auto& popup = world.MakeCanvas("popup", 1);
        auto& panel = world.MakeWidget(popup, "panel", {0, 0}, {600, 600});
        auto& topButton = world.MakeButton(panel, "top", {0, 0}, {300, 300}, top);
        c.hide(popup, topButton);
        world.Tap(Screen({0, 0}));
        EXPECT_EQ(top, 0);
        // The lower counter must rise as well: a press that was merely lost would leave both at 0.
        EXPECT_EQ(beneath, 1);
    }
}

TEST_F(UISystem, BlockingWidgetsSwallowThePress) {
    struct Case {
        const char* name;
        // Gets the upper panel and its button, and must stop the button from clicking while
        // something on the popup still catches the pointer.
        std::function<void(UiTestScene&, engine::RectTransform& panel, engine::Button& top)> block;
    };
    const Case cases[] = {
        {"a panel image drawn over the button",
         [](UiTestScene& s, engine::RectTransform& panel, engine::Button&) {
             // The blocker is added to the panel after the button, so it is drawn over it. An
             // image with no button is enough to stop a press.
             s.MakeWidget(panel, "blocker", {0, 0}, {600, 600}).gameObject().AddComponent<engine::Image>();
         }},
        {"a non-interactable button",
         [](UiTestScene&, engine::RectTransform&, engine::Button& top) { top.interactable = false; }},
        {"a disabled button whose image still shows",
         [](UiTestScene&, engine::RectTransform&, engine::Button& top) { top.SetEnabled(false); }},
        {"a canvas group that forbids interaction",
         [](UiTestScene&, engine::RectTransform& panel, engine::Button&) {
             // The group forbids interaction but leaves blocksRaycasts alone. Turning that off
             // instead lets the press through, as the test above shows.
             panel.gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene world;
        int beneath = 0;
        int top = 0;
        auto& hud = world.MakeCanvas("hud", 0);
        world.MakeButton(hud, "beneath", {0, 0}, {300, 300}, beneath);
        auto& popup = world.MakeCanvas("popup", 1);
        auto& panel = world.MakeWidget(popup, "panel", {0, 0}, {600, 600});
        auto& topButton = world.MakeButton(panel, "top", {0, 0}, {300, 300}, top);
        c.block(world, panel, topButton);
        world.Tap(Screen({0, 0}));
        EXPECT_EQ(top, 0);
        EXPECT_EQ(beneath, 0) << "a press that lands on the UI does not fall through";
        // The query must agree with the press handling, so that a caller can tell that this point
        // belongs to the UI.
        EXPECT_TRUE(world.ui.IsPointerOverUI(Screen({0, 0})));
    }
}

TEST_F(UISystem, ClickNeedsThePressToStartAndEndOnTheButton) {
    auto& canvas = MakeCanvas("hud");
    int clicks = 0;
    int others = 0;
    MakeButton(canvas, "collect", {0, 0}, {200, 100}, clicks);
    MakeButton(canvas, "close", {0, 400}, {200, 100}, others);
    // Each point is the centre of one button: y 0 for collect and y 400 for close. Leaving one
    // button therefore means landing on the other.
    const Vector2 on = Screen({0, 0});
    const Vector2 off = Screen({0, 400});

    Press(on);
    Hold(off);
    Release(off);
    EXPECT_EQ(clicks, 0) << "dragged off before the release";
    EXPECT_EQ(others, 0) << "nor does the button it was released on click";

    // The reverse order: the press belongs to close, so releasing over collect must not click
    // collect.
    Press(off);
    Release(on);
    EXPECT_EQ(clicks, 0);

    Press(on);
    Hold(off);
    // Leaving the button does not cancel the press for good; what counts is where the pointer is
    // at the release.
    Hold(on);
    Release(on);
    EXPECT_EQ(clicks, 1) << "back on the button before the release";

    // A tap inside one frame (pressed and released together) clicks once.
    ui.SetInput({{engine::PointerState{engine::PointerState::MouseId, on, true, false, true}}, {}, {}, {}});
    // The second frame gets no new input, so it would reveal a tap that was handled twice: the
    // count must go from 1 to 2, not 3.
    scene.Tick(Dt);
    scene.Tick(Dt);
    EXPECT_EQ(clicks, 2);

    // A touch the backend stops reporting without a release (cancelled) does not click.
    Press(on);
    // An empty state drops the pointer with no release event. The press must be forgotten here, or
    // the Release below, which is over the button, would complete a click.
    ui.SetInput({});
    scene.Tick(Dt);
    Release(on);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UISystem, InputSetOncePressesOnceAndClicksBeforeTheFramesComponentsRun) {
    // Notes the click count at each fixed step, which shows whether a click was handled before or
    // after the components ran in that frame.
    struct Watcher : engine::Component {
        int* clicks = nullptr;
        std::vector<int> seenInFixedUpdate;
        void FixedUpdate() override { seenInFixedUpdate.push_back(*clicks); }
    };
    auto& canvas = MakeCanvas("hud");
    int clicks = 0;
    MakeButton(canvas, "buy", {0, 0}, {200, 100}, clicks);
    auto& watcher = scene.CreateGameObject("watcher").AddComponent<Watcher>();
    watcher.clicks = &clicks;

    ui.SetInput({{engine::InputState::Press(Screen({0, 0}))}, {}, {}, {}});
    // Each of the four ticks is expected to run one fixed step, which gives the watcher four
    // entries.
    scene.Tick(0.02f);
    scene.Tick(0.02f); // the same state is not pressed again
    ui.SetInput({{engine::InputState::Release(Screen({0, 0}))}, {}, {}, {}});
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    EXPECT_EQ(clicks, 1);
    // The release is set before the third tick, and the third entry is already 1, so the click was
    // handled ahead of that frame's FixedUpdate. The last entry stays 1 because the release is not
    // applied twice.
    EXPECT_EQ(watcher.seenInFixedUpdate, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(UISystem, ClickHandlerMayHideOrDestroyTheUi) {
    auto& canvas = MakeCanvas("shop");
    int clicks = 0;
    auto& close = MakeButton(canvas, "close", {0, 0}, {200, 100}, clicks);
    // This handler is added beside the one from MakeButton that counts, so one click both raises
    // clicks and hides the canvas.
    close.onClick.Add([&] { canvas.SetEnabled(false); });
    auto& popup = MakeCanvas("popup", 3);
    auto& destroy = MakeButton(popup, "destroy", {0, 600}, {200, 100}, clicks);
    // The handler destroys the canvas that holds the very button being clicked. After the first
    // tap, popup and destroy refer to destroyed objects and must not be used again.
    destroy.onClick.Add([&] { scene.Destroy(popup.gameObject()); });

    Tap(Screen({0, 600}));
    // Each place is tapped twice. The second tap must find nothing there, so the total is one
    // click per button, 2 in all.
    Tap(Screen({0, 600}));
    Tap(Screen({0, 0}));
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
    // One canvas is destroyed and the other disabled, so nothing is left to draw.
    EXPECT_EQ(DrawList(ui).size(), 0u);
}

TEST_F(UISystem, DrawListFollowsSortingAndHierarchyWithGroupAlpha) {
    // The popup is made before the hud but has the higher sorting order, so its items must come
    // last in the list.
    auto& popup = MakeCanvas("popup", 1);
    auto& hud = MakeCanvas("hud", 0);
    auto& bar = MakeWidget(hud, "bar", {0, 0}, {400, 40});
    auto& barImage = bar.gameObject().AddComponent<engine::Image>();
    barImage.color = {1, 0, 0, 0.5f};
    auto& fill = MakeWidget(bar, "fill", {0, 0}, {400, 40});
    fill.gameObject().AddComponent<engine::Image>().type = engine::Image::Type::Filled;
    auto& label = MakeWidget(hud, "label", {0, 100}, {400, 60});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.text = "cargo (3/10)";
    // An image with zero alpha is expected to be left out of the list, so "faded" is missing from
    // the names below.
    MakeWidget(hud, "faded", {0, 200}, {10, 10}).gameObject().AddComponent<engine::Image>().color.a = 0.0f;
    auto& panel = MakeWidget(popup, "panel", {0, 0}, {1000, 1000});
    panel.gameObject().AddComponent<engine::Image>();
    panel.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& icon = MakeWidget(panel, "icon", {0, 0}, {100, 100});
    // This group sits inside the panel's group, so the icon's alpha becomes 0.5 * 0.4 = 0.2.
    icon.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.4f);
    icon.gameObject().AddComponent<engine::Image>().sprite = "coin";
    scene.Tick(Dt);

    const std::vector<engine::UIDrawItem> items = DrawList(ui);
    std::vector<std::string> names;
    for (const auto& item : items) {
        // An item carries either a text or an image according to its kind, so the kind must be
        // checked before the pointer is followed.
        names.push_back(item.kind == engine::UIDrawItem::Kind::Text ? item.text->gameObject().name
                                                                    : item.image->gameObject().name);
    }
    // Within a canvas a parent comes before its children and siblings keep their order: bar, its
    // fill, then label.
    EXPECT_EQ(names, (std::vector<std::string>{"bar", "fill", "label", "panel", "icon"}));
    // An assertion that stops the test, because the lines below index up to items[4].
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(items[2].text->text, "cargo (3/10)");
    EXPECT_NEAR(items[2].unitsToPixels, 0.5f, 1e-6f);
    EXPECT_NEAR(items[4].color.a, 0.2f, 1e-6f) << "group alphas multiply down the tree";
    EXPECT_EQ(items[4].image->sprite, "coin");
    // Corners in screen pixels: the 400 x 40 bar at the centre of the 540 x 960 screen.
    EXPECT_EQ(items[0].bounds, engine::Rect(170, 470, 200, 20));
    // Corner 1 is the upper left one: x is the left edge, 170, and y is 470 + 20 = 490, as y grows
    // upwards.
    EXPECT_EQ(items[0].corners[1], engine::Vector3(170, 490, 0));
    EXPECT_EQ(items[3].sortingOrder, 1);

    hud.SetEnabled(false);
    // Only the popup's panel and icon remain, with no frame run since the hud was disabled.
    EXPECT_EQ(DrawList(ui).size(), 2u);
    EXPECT_EQ(ui.CanvasesInDrawOrder(), (std::vector<engine::Canvas*>{&popup}));
    // Canvases of equal order keep the order they woke in.
    auto& later = MakeCanvas("later", 1);
    auto& under = MakeCanvas("under", -1);
    // The canvas made last comes first because of its order of -1, while popup and later share
    // order 1 and keep their order of creation.
    EXPECT_EQ(ui.CanvasesInDrawOrder(), (std::vector<engine::Canvas*>{&under, &popup, &later}));
}

TEST_F(UISystem, ACanvasMovedIntoAnotherIsARootNoMoreUntilMovedOut) {
    auto& hud = MakeCanvas("hud", 0);
    auto& popup = MakeCanvas("popup", 1);
    popup.SetModal(true);
    scene.Tick(Dt);
    EXPECT_EQ(ui.CanvasesInDrawOrder(), (std::vector<engine::Canvas*>{&hud, &popup}));
    EXPECT_EQ(ui.TopModalCanvas(), &popup);

    // No frame runs between this and the checks, so the list of root canvases and the modal canvas
    // must follow a change of parent at once.
    popup.transform().SetParent(&hud.transform(), false);
    EXPECT_EQ(ui.CanvasesInDrawOrder(), (std::vector<engine::Canvas*>{&hud})) << "nested, it is drawn with the hud";
    // The popup's modal flag is still set, but a nested canvas does not count as the top modal
    // one.
    EXPECT_EQ(ui.TopModalCanvas(), nullptr);
    hud.SetEnabled(false);
    EXPECT_FALSE(popup.IsShown()) << "the canvas above hides it";

    // The hud is still disabled, so the popup shows again only because it no longer has a canvas
    // above it. It is modal again without another SetModal call.
    popup.transform().SetParent(nullptr, false);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(ui.CanvasesInDrawOrder(), (std::vector<engine::Canvas*>{&popup}));
    EXPECT_EQ(ui.TopModalCanvas(), &popup);
}

TEST_F(UISystem, AWorldSpaceCanvasLaysItsWidgetsOutAnewWhenItsSizeChangesWhileItMoves) {
    engine::GameObject& sign = scene.CreateGameObject("sign");
    auto& area = sign.AddComponent<engine::RectTransform>();
    area.SetSizeDelta({200, 100});
    auto& canvas = sign.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::RenderMode::WorldSpace);
    engine::RectTransform& corner = MakeWidget(canvas, "corner", {0, 0}, {10, 10});
    // With both anchors at (1, 1) the widget sits on the canvas's upper right corner, half the
    // size from the centre: (100, 50) for 200 x 100.
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    // Without a RectTransform a world-space canvas is as large as its reference resolution.
    engine::GameObject& board = scene.CreateGameObject("board");
    auto& boardCanvas = board.AddComponent<engine::Canvas>();
    boardCanvas.SetMode(engine::RenderMode::WorldSpace);
    boardCanvas.SetReferenceResolution({40, 20});
    engine::RectTransform& pin = MakeWidget(boardCanvas, "pin", {0, 0}, {1, 1});
    // Anchored to the lower left corner, the pin sits at minus half of 40 x 20, which is (-20,
    // -10).
    pin.SetAnchorMin({0, 0});
    pin.SetAnchorMax({0, 0});
    scene.Tick(Dt);
    EXPECT_EQ(corner.transform().LocalPosition(), engine::Vector3(100, 50, 0));
    EXPECT_EQ(pin.transform().LocalPosition(), engine::Vector3(-20, -10, 0));

    // Both canvases move in every frame, and in frame 2 they also change size. The move must not
    // hide the new size, and frame 3 checks that a move alone keeps the new layout.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        sign.transform().SetPosition({5.0f * frame, 0, 7});
        board.transform().SetPosition({0, 2.0f * frame, 0});
        if (frame == 2) {
            area.SetSizeDelta({300, 100});
            boardCanvas.SetReferenceResolution({60, 20});
        }
        scene.Tick(Dt);
        // Half the width is 200 / 2 = 100 at first and 300 / 2 = 150 from frame 2 on. The height
        // stays 100, so y stays 50.
        const float half = frame >= 2 ? 150.0f : 100.0f;
        EXPECT_EQ(corner.transform().LocalPosition(), engine::Vector3(half, 50, 0));
        // World position is the sign's position plus the local one: in frame 3, x is 15 + 150 =
        // 165.
        EXPECT_EQ(corner.transform().Position(), engine::Vector3(5.0f * frame + half, 50, 7));
        EXPECT_EQ(pin.transform().LocalPosition(), engine::Vector3(frame >= 2 ? -30 : -20, -10, 0));
    }
}

} // namespace

// A layout pass looks at the root canvases in full only after the screen, a setting or the canvases changed;
// each of these must still place the canvas, and the widgets in it, anew by the next frame with no query.
TEST_F(UISystem, ARootCanvasIsPlacedAnewByTheNextFrameAfterAnythingItFollowsChanged) {
    // The first row changes nothing and shows the settled state. In the rows that write the
    // Transform the expected values are the same, because the canvas must override what was
    // written.
    const struct {
        const char* name;
        void (*change)(engine::Scene&, engine::Canvas&);
        Vector2 centre;    // where the canvas's Transform must be, pixels
        float scale;       // its scale
        Vector2 corner;    // the screen pixel of the widget pinned to the canvas's upper-right corner
    } cases[] = {
        {"nothing", [](engine::Scene&, engine::Canvas&) {}, {270, 480}, 0.5f, {540, 960}},
        {"its Transform moved", [](engine::Scene&, engine::Canvas& c) { c.transform().SetPosition({9, 9, 0}); },
         {270, 480}, 0.5f, {540, 960}},
        {"its Transform turned",
         [](engine::Scene&, engine::Canvas& c) { c.transform().SetEulerAngles({0, 0, 30}); },
         {270, 480}, 0.5f, {540, 960}},
        {"its Transform scaled", [](engine::Scene&, engine::Canvas& c) { c.transform().SetLocalScale({2, 2, 2}); },
         {270, 480}, 0.5f, {540, 960}},
        {"the screen grew",
         [](engine::Scene& s, engine::Canvas&) {
             // The size is written straight into the scene's fields. With 1080 pixels for 1080
             // reference units the scale becomes 1, and the centre moves to (540, 960).
             s.screen.width = 1080;
             s.screen.height = 1920;
         },
         {540, 960}, 1.0f, {1080, 1920}},
        {"the reference resolution halved",
         [](engine::Scene&, engine::Canvas& c) { c.SetReferenceResolution({540, 960}); }, {270, 480}, 1.0f,
         {540, 960}},
        {"matched to the height of a wider reference",
         [](engine::Scene&, engine::Canvas& c) {
             // Matching the height gives 960 / 960 = 1. Matching the width would give 540 / 2160 =
             // 0.25, so the expected scale shows which side was used.
             c.SetReferenceResolution({2160, 960});
             c.SetMatchWidthOrHeight(1.0f);
         },
         {270, 480}, 1.0f, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene own;
        own.screen.width = 540;
        own.screen.height = 960;
        own.Start();
        engine::GameObject& root = own.CreateGameObject("screen");
        root.AddComponent<engine::RectTransform>();
        auto& canvas = root.AddComponent<engine::Canvas>();
        engine::GameObject& pinObject = own.CreateGameObject("pin", &root.transform());
        // Both anchors are at the upper right corner, with a centred pivot and no offset, so the
        // pin's position is that corner itself.
        auto& pin = pinObject.AddComponent<engine::RectTransform>().Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2, 2});
        own.Tick(Dt);
        // The second frame lets the layout settle, so that the change below is the only reason for
        // the canvas to be placed anew.
        own.Tick(Dt);

        c.change(own, canvas);
        own.Tick(Dt);
        EXPECT_EQ(Vector2(canvas.transform().Position()), c.centre);
        // This is the rotation without any turn, so the 30 degrees written in one row must be
        // gone.
        EXPECT_EQ(canvas.transform().Rotation(), engine::Quaternion(1, 0, 0, 0));
        EXPECT_EQ(canvas.transform().LossyScale(), engine::Vector3(c.scale));
        EXPECT_EQ(Vector2(pin.transform().Position()), c.corner) << "read from the Transform, laid out by the frame";
    }
}

TEST_F(UISystem, ACanvasMadeOrTurnedToTheScreenAfterTheFirstFramesIsPlacedByTheNextOne) {
    scene.screen.width = 540;
    scene.screen.height = 960;
    auto& hud = MakeCanvas("hud");
    engine::GameObject& sign = scene.CreateGameObject("sign");
    sign.AddComponent<engine::RectTransform>();
    auto& board = sign.AddComponent<engine::Canvas>();
    board.SetMode(engine::RenderMode::WorldSpace);
    // A world-space canvas keeps the position it is given. The point lies far from the screen's
    // centre, so the later switch to the screen shows clearly.
    sign.transform().SetPosition({5, 5, 5});
    scene.Tick(Dt);
    scene.Tick(Dt);
    EXPECT_EQ(sign.transform().Position(), engine::Vector3(5, 5, 5)) << "a world-space canvas stays where it is put";

    auto& later = MakeCanvas("later");
    // Both ways of gaining a screen canvas are used before a single frame: one canvas is new, the
    // other changes its mode.
    board.SetMode(engine::RenderMode::ScreenSpaceOverlay);
    scene.Tick(Dt);
    // The hud is checked too, since it was placed long before and must keep its place when the
    // others join. All three end at the centre of the 540 x 960 screen.
    for (const engine::Canvas* canvas : {&hud, &later, &board}) {
        EXPECT_EQ(canvas->transform().Position(), engine::Vector3(270, 480, 0));
        EXPECT_EQ(canvas->transform().LossyScale(), engine::Vector3(0.5f));
    }
}

TEST_F(UISystem, TheTopModalCanvasFollowsWhichCanvasesAreModalAndShown) {
    MakeCanvas("hud", 0);
    auto& shop = MakeCanvas("shop", 1);
    auto& settings = MakeCanvas("settings", 2);
    scene.Tick(Dt);
    EXPECT_EQ(ui.TopModalCanvas(), nullptr);
    shop.SetModal(true);
    // Read without a frame in between, so the answer must follow SetModal at once.
    EXPECT_EQ(ui.TopModalCanvas(), &shop);
    settings.SetModal(true);
    EXPECT_EQ(ui.TopModalCanvas(), &settings) << "drawn on top";
    settings.SetEnabled(false);
    scene.Tick(Dt);
    // Settings is still modal but no longer shown, so the next modal canvas below it takes over.
    EXPECT_EQ(ui.TopModalCanvas(), &shop);
    shop.SetModal(false);
    // Settings keeps its modal flag here, yet being disabled it does not count, and the hud was
    // never modal.
    EXPECT_EQ(ui.TopModalCanvas(), nullptr);
}
