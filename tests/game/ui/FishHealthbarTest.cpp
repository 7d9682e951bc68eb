/*
 * Tests the bar that follows a fish, shows its health and rewards, and on a catch plays a rising
 * experience text before it goes idle. A rig instantiates the bar from a template, starts the
 * scene and calls Init; a test then activates the bar and moves time with Frames. Content appears
 * 0.1 s after Activate and the catch animation takes 0.5 s, so frame counts are chosen to fall
 * just before or after these limits. HealthBarDeactivatedAction reports that the bar is free
 * again, and the rig counts those reports.
 */
#include "game/ui/FishHealthbar.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/HealthbarFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::CurrencyEnum;
using game::FishCurrencyData;

/// A bar of two reward rows over a fish at the origin, seen by the stage camera.
struct BarScene {
    // Two frames make 0.08 s and three make 0.12 s, so the delay of 0.1 s ends between frames and
    // not on one, where rounding could decide the result.
    static constexpr float Dt = 0.04f;
    engine::Scene scene;
    gametest::HealthbarStage stage{scene};
    engine::GameObject& fish = scene.CreateGameObject("fish");
    // A reference, so it has to be bound in the constructor's initialiser list. MakeBar uses scene
    // and stage, which must therefore be declared above it.
    game::FishHealthbar& bar;
    int deactivations = 0;

    BarScene() : bar(MakeBar()) {
        scene.Start();
        bar.Init(&stage.CanvasRect(), &stage.camera, 1.0f);
        // The listener captures this, so the rig must stay where it was built: a copy or a move
        // would leave the count going to the old object.
        bar.HealthBarDeactivatedAction.Add([this](int32_t) { ++deactivations; });
    }

    // The helpers from here on find widgets by child position and depend on the order in
    // HealthbarTemplate. Under the bar come the inner part and then the experience text; in the
    // inner part the back, the fill and the reward rows; in a row the icon and then the amount.
    engine::GameObject& Inner() const { return bar.transform().GetChild(0).gameObject(); }
    engine::Image& Fill() const { return *Inner().transform().GetChild(1).gameObject().GetComponent<engine::Image>(); }
    engine::Image& Back() const { return *Inner().transform().GetChild(0).gameObject().GetComponent<engine::Image>(); }
    engine::GameObject& Row(int i) const { return Inner().transform().GetChild(2 + i).gameObject(); }
    engine::Image& Icon(int i) const {
        return *Row(i).transform().GetChild(0).gameObject().GetComponent<engine::Image>();
    }
    engine::Text& Amount(int i) const {
        return *Row(i).transform().GetChild(1).gameObject().GetComponent<engine::Text>();
    }
    engine::Text& Exp() const { return *bar.transform().GetChild(1).gameObject().GetComponent<engine::Text>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Tick(Dt);
    }

private:
    game::FishHealthbar& MakeBar() {
        engine::GameObject& root = scene.Instantiate(gametest::HealthbarTemplate(2), &stage.canvas.transform());
        return *root.GetComponent<game::FishHealthbar>();
    }
};

TEST(FishHealthbar, ShowsOneSlotPerRewardAfterATenthOfASecond) {
    struct Case {
        std::vector<FishCurrencyData> rewards;
        std::vector<std::string> amounts; ///< per slot; empty = slot hidden
        std::vector<std::string> icons;
    };
    // Covers as many rewards as rows, fewer, more and none. 1500 is shortened to 1.5K, unused rows
    // stay hidden, and of three rewards the last is dropped because the bar has two rows.
    const Case cases[] = {
        {{{CurrencyEnum::Soft, 1500}, {CurrencyEnum::Secondary_Small, 3}}, {"1.5K", "3"}, {"coin", "pearl"}},
        {{{CurrencyEnum::Secondary_Small, 7}}, {"7", ""}, {"pearl", ""}},
        {{{CurrencyEnum::Soft, 1}, {CurrencyEnum::Soft, 2}, {CurrencyEnum::Soft, 3}}, {"1", "2"}, {"coin", "coin"}},
        {{}, {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rewards.size() << " rewards");
        BarScene f;
        EXPECT_FALSE(f.bar.gameObject().ActiveSelf()) << "idle bars are hidden";
        f.bar.Activate(&f.fish.transform(), c.rewards);
        EXPECT_TRUE(f.bar.IsActive());
        EXPECT_TRUE(f.bar.gameObject().ActiveSelf());
        f.Frames(2); // 0.08 s
        EXPECT_FALSE(f.Row(0).ActiveSelf()) << "nothing before the delay";
        EXPECT_FALSE(f.Fill().IsEnabled());
        f.Frames(1); // 0.12 s
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(f.Row(i).ActiveSelf(), !c.amounts[static_cast<size_t>(i)].empty());
            // A hidden row is checked too: its text and its icon must both be empty.
            EXPECT_EQ(f.Amount(i).text, c.amounts[static_cast<size_t>(i)]);
            EXPECT_EQ(f.Icon(i).sprite, c.icons[static_cast<size_t>(i)]);
        }
        EXPECT_TRUE(f.Fill().IsEnabled());
        EXPECT_TRUE(f.Back().IsEnabled());
        EXPECT_FLOAT_EQ(f.Fill().FillAmount(), 1.0f);
    }
}

TEST(FishHealthbar, FillFollowsHealthAndStaysWithinBounds) {
    BarScene f;
    f.bar.Activate(&f.fish.transform(), {});
    const struct {
        float health;
        // The fill is health divided by the maximum of 10: 2.5 gives 0.25. Health below zero, as
        // after a last hit of more than was left, would give -0.04 and is held at 0.
        float fill;
    } cases[] = {{10.0f, 1.0f}, {2.5f, 0.25f}, {0.0f, 0.0f}, {-0.4f, 0.0f}};
    for (const auto& c : cases) {
        f.bar.UpdateValue(c.health, 10.0f);
        EXPECT_FLOAT_EQ(f.Fill().FillAmount(), c.fill) << c.health;
    }
}

TEST(FishHealthbar, DeactivatedWithinTheDelayShowsNothing) {
    BarScene f;
    f.bar.Activate(&f.fish.transform(), {{CurrencyEnum::Soft, 5}});
    f.Frames(1);
    f.bar.Deactivate();
    EXPECT_EQ(f.deactivations, 1);
    // With the first frame this makes 0.24 s, well past the delay, so content still waiting from
    // Activate would have shown by now.
    f.Frames(5);
    EXPECT_FALSE(f.Row(0).ActiveSelf());
    EXPECT_FALSE(f.Fill().IsEnabled());
    EXPECT_FALSE(f.bar.gameObject().ActiveSelf());
}

TEST(FishHealthbar, CaughtAnimationRaisesTheExperienceThenResetsTheBar) {
    BarScene f;
    f.bar.Activate(&f.fish.transform(), {{CurrencyEnum::Soft, 5}});
    // Goes past the delay first, so that the rows are filled and the bar has its place over the
    // fish before that place is recorded.
    f.Frames(3);
    const engine::Vector3 barPosition = f.bar.transform().Position();
    f.bar.DeactivateOnCaught(12);
    // The inner part disappears at once. The experience text is its sibling under the bar, not its
    // child, and so stays visible to animate.
    EXPECT_FALSE(f.Inner().ActiveSelf());
    EXPECT_EQ(f.Exp().text, "+12 EX");
    EXPECT_TRUE(f.bar.IsActive()) << "still handed out while it animates";

    // The fish moves away during the animation, so a bar that still followed it would be caught by
    // the position check below.
    f.fish.transform().SetPosition({3.0f, 0.0f, 0.0f});
    f.Frames(6); // 0.24 s of 0.5, eased out
    const float risen = f.Exp().transform().Position().y - barPosition.y;
    // Six frames reach 0.48 of the animation. The bounds leave room for the easing and do not fix
    // its exact curve.
    EXPECT_GT(risen, 60.0f);
    EXPECT_LT(risen, 100.0f);
    EXPECT_EQ(f.bar.transform().Position(), barPosition) << "the bar stops following the fish";
    EXPECT_EQ(f.deactivations, 0);

    // Fourteen frames in all, 0.56 s, pass the end of the animation: only now is the bar reported
    // free, and just once.
    f.Frames(8);
    EXPECT_EQ(f.deactivations, 1);
    EXPECT_FALSE(f.bar.IsActive());
    EXPECT_TRUE(f.Exp().text.empty());
    EXPECT_NEAR(engine::Distance(f.Exp().transform().Position(), barPosition), 0.0f, 1e-3f)
        << "the text is back at the bar for the next use";
    EXPECT_TRUE(f.Inner().ActiveSelf());
    EXPECT_FALSE(f.Row(0).ActiveSelf());

    // Next use: follows again.
    f.bar.Activate(&f.fish.transform(), {});
    f.Frames(3);
    // The fish still stands at x = 3, so a bar that follows again must have left the place
    // recorded at the start.
    EXPECT_NE(f.bar.transform().Position(), barPosition);
}

TEST(FishHealthbar, CaughtWithinTheDelayStillFillsAndPlacesTheBarOnce) {
    BarScene f;
    f.fish.transform().SetPosition({2.0f, 0.0f, 0.0f});
    f.bar.Activate(&f.fish.transform(), {{CurrencyEnum::Soft, 5}});
    const engine::Vector3 before = f.bar.transform().Position();
    // No frame has passed since Activate, so its delayed step is still waiting when the animation
    // begins. That step must run all the same, or the bar would never be filled or placed.
    f.bar.DeactivateOnCaught(3);
    f.Frames(3); // the delayed content step runs in the middle of the animation
    EXPECT_TRUE(f.Row(0).ActiveSelf());
    EXPECT_EQ(f.Amount(0).text, "5");
    const engine::Vector3 placed = f.bar.transform().Position();
    EXPECT_NE(placed, before) << "placed over the fish once";
    // Moves the fish to the other side of the view, where following would clearly change the bar's
    // position.
    f.fish.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    f.Frames(2);
    EXPECT_EQ(f.bar.transform().Position(), placed) << "but not following";
    // Fifteen frames in all, 0.6 s, are past the end. The row that was filled late must be hidden
    // by the reset as well.
    f.Frames(10);
    EXPECT_EQ(f.deactivations, 1);
    EXPECT_FALSE(f.Row(0).ActiveSelf());
}

TEST(FishHealthbar, RewardWithoutIconLeavesTheIconAndWarns) {
    testsupport::CapturedLog log;
    BarScene f;
    f.bar.Activate(&f.fish.transform(), {{CurrencyEnum::Hard, 2}});
    f.Frames(3);
    // A missing icon does not stop the row: the amount is still written, and the sprite keeps what
    // it had, which is nothing on this first use.
    EXPECT_EQ(f.Amount(0).text, "2");
    EXPECT_EQ(f.Icon(0).sprite, "");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "CurrencySO"), 1);
}

} // namespace
