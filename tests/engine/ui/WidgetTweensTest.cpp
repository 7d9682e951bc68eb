/*
 * Runs widget tweens on a live scene and checks the values they write, tick by tick. The fixture
 * joins the test scene to one widget, a notice carrying an image and a canvas group, which the
 * tests fade, fill, move and punch. A tween starts when its helper is called and advances as the
 * scene ticks, so the number and length of the ticks decide what each check sees. The last tests
 * cover tweens cut short by a destroyed target or a kill.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Vector2;
using engine::Vector3;

class WidgetTweens : public testing::Test, public uitest::UiTestScene {
public:
    // Members initialise in declaration order after the UiTestScene base, so the scene is already
    // started here, and the canvas must come before the notice that hangs under it.
    engine::Canvas& canvas = MakeCanvas("hud");
    engine::RectTransform& notice = MakeWidget(canvas, "notice", {-700, 800}, {400, 120});
    engine::Image& image = notice.gameObject().AddComponent<engine::Image>();
    engine::CanvasGroup& group = notice.gameObject().AddComponent<engine::CanvasGroup>();
};

// Each tween runs 0.5 s at 0.1 s frames without any routine: unchanged before its last frame, exact after it.
TEST_F(WidgetTweens, FadesFillsAndAnchoredMovesReachTheirEndOnTime) {
    struct Case {
        const char* name;
        std::function<engine::Tween(WidgetTweens&)> start;
        std::function<float(WidgetTweens&)> read;
        float end;
    };
    const Case cases[] = {
        {"group fade", [](WidgetTweens& t) { return engine::WidgetTweens::Fade(t.group, 0.0f, 0.5f); },
         [](WidgetTweens& t) { return t.group.Alpha(); }, 0.0f},
        {"image fade", [](WidgetTweens& t) { return engine::WidgetTweens::Fade(t.image, 0.25f, 0.5f); },
         [](WidgetTweens& t) { return t.image.color.a; }, 0.25f},
        {"fill", [](WidgetTweens& t) { return engine::WidgetTweens::Fill(t.image, 0.3f, 0.5f); },
         [](WidgetTweens& t) { return t.image.FillAmount(); }, 0.3f},
        {"fill to empty", [](WidgetTweens& t) { return engine::WidgetTweens::Fill(t.image, 0.0f, 0.5f); },
         [](WidgetTweens& t) { return t.image.FillAmount(); }, 0.0f},
        {"anchored x", [](WidgetTweens& t) { return engine::WidgetTweens::AnchorPosX(t.notice, 0.0f, 0.5f); },
         [](WidgetTweens& t) { return t.notice.AnchoredPosition().x; }, 0.0f},
        {"anchored position",
         [](WidgetTweens& t) {
             return engine::WidgetTweens::AnchorPos(t.notice, {30, -40}, 0.5f);
         },
         [](WidgetTweens& t) { return t.notice.AnchoredPosition().y; }, -40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTweens& self = *this;
        // The cases share one widget, so each begins by undoing the last: without this "fill to
        // empty" would start from the 0.3 that "fill" left.
        self.group.SetAlpha(1.0f);
        self.image.color.a = 1.0f;
        self.image.SetFillAmount(1.0f);
        self.notice.SetAnchoredPosition({-700, 800});
        int completions = 0;
        engine::Tween tween = c.start(self).OnComplete([&] { ++completions; });
        const float before = c.read(self);
        for (int frame = 1; frame < 5; ++frame) {
            scene.Tick(0.1f);
            // On ticks one to four, 0.1 s to 0.4 s of 0.5 s, the value must have left its start
            // yet not reached its end.
            EXPECT_NE(c.read(self), c.end) << "frame " << frame;
            EXPECT_NE(c.read(self), before) << "frame " << frame;
        }
        scene.Tick(0.1f);
        EXPECT_EQ(c.read(self), c.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
    // The last case reads just y in its table row, so x is checked here. Its 30 canvas units come
    // to 15 pixels right of the screen's centre.
    EXPECT_EQ(notice.AnchoredPosition(), Vector2(30, -40));
    EXPECT_NEAR(notice.ScreenRect().center().x, 270.0f + 15.0f, 1e-3f) << "the widget moved with its anchored position";
}

TEST_F(WidgetTweens, AnchoredXLeavesYAndFadeTargetsAreClamped) {
    engine::WidgetTweens::AnchorPosX(notice, 0.0f, 0.2f);
    // The request is for 3, but alpha has to finish at 1 and not pass it on either of the two 0.1
    // s ticks.
    engine::WidgetTweens::Fade(group, 3.0f, 0.2f);
    group.SetAlpha(0.5f);
    for (int i = 0; i < 2; ++i) {
        scene.Tick(0.1f);
        EXPECT_EQ(notice.AnchoredPosition().y, 800.0f);
        EXPECT_LE(group.Alpha(), 1.0f);
    }
    EXPECT_EQ(notice.AnchoredPosition(), Vector2(0, 800));
    EXPECT_EQ(group.Alpha(), 1.0f);
}

TEST_F(WidgetTweens, PunchOfAWidgetsScaleReturnsToItsStart) {
    // The advert banner's pulse: 0.1 on each axis for 0.5 s, ten swings, elasticity 1.
    notice.transform().SetLocalScale({1, 1, 1});
    const engine::Rect rest = notice.ScreenRect();
    engine::TweenSystem::Of(scene).PunchScale(notice.transform(), Vector3(0.1f), 0.5f, 10, 1.0f);
    float widest = rest.width;
    // Thirty frames of 1/60 s cover the whole 0.5 s punch. The notice is 400 units wide, 200
    // pixels at rest, so the widest frame should measure about 220.
    for (int i = 0; i < 30; ++i) {
        scene.Tick(1.0f / 60.0f);
        widest = std::max(widest, notice.ScreenRect().width);
    }
    EXPECT_NEAR(widest, rest.width * 1.1f, 1e-2f);
    EXPECT_EQ(notice.transform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(notice.ScreenRect(), rest);
}

TEST_F(WidgetTweens, TweensOfADestroyedWidgetEndSilently) {
    int completions = 0;
    engine::Tween fade = engine::WidgetTweens::Fade(group, 0.0f, 0.3f).OnComplete([&] { ++completions; });
    engine::WidgetTweens::Fill(image, 0.0f, 0.3f).OnComplete([&] { ++completions; });
    engine::WidgetTweens::AnchorPos(notice, {0, 0}, 0.3f).OnComplete([&] { ++completions; });
    engine::TweenSystem::Of(scene).PunchScale(notice.transform(), Vector3(0.2f), 0.3f).OnComplete([&] {
        ++completions;
    });
    scene.Tick(0.1f);
    scene.Destroy(notice.gameObject()); // freed at the end of this frame; the setters must not run again
    scene.Tick(0.1f);
    for (int i = 0; i < 5; ++i)
        scene.Tick(0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fade.IsActive());
    // The handle outlives the tween; a kill that asks for completion must still leave nothing
    // active.
    fade.Kill(true);
    EXPECT_EQ(engine::TweenSystem::Of(scene).ActiveCount(), 0);
}

TEST_F(WidgetTweens, KillTweensOfTheWidgetStopsItsTweens) {
    auto& text = MakeWidget(canvas, "label", {0, 0}, {100, 40}).gameObject().AddComponent<engine::Text>();
    engine::WidgetTweens::Fade(text, 0.0f, 1.0f);
    engine::WidgetTweens::Fade(image, 0.0f, 1.0f);
    scene.Tick(0.1f);
    // True asks for completion, so the text jumps to alpha 0 after only 0.1 s of a 1 s fade. The
    // count of 1 shows the image's fade was left alone.
    EXPECT_EQ(engine::TweenSystem::Of(scene).KillTweensOf(text, true), 1);
    EXPECT_EQ(text.color.a, 0.0f);
    EXPECT_TRUE(engine::TweenSystem::Of(scene).IsTweening(image));
}

} // namespace
