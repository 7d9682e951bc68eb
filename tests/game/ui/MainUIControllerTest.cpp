/*
 * Drives the HUD and the top currency row through the progress managers and reads the outcome from
 * their widgets. HudRig creates the widgets in their idle state, hands them to the two controllers
 * and starts the scene. The tests then add experience or currency, or click a button, and check
 * the texts and visibility straight after the call. Ticks are needed only for the level-up notice,
 * which hides after a time.
 */
#include "game/ui/MainUIController.h"

#include "game/ui/TopCurrencyUIController.h"
#include "tests/game/ui/ShopFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;

/// The HUD with its texts, bar, toggle, extra panel and test button, and a top row of Soft and
/// Extra_Red entries, on a fresh record (goals 10, 20, 30).
struct HudRig : gametest::ShopFixture {
    // A quarter is exact in binary, so summed frames carry no rounding error: 12 of them are
    // exactly 3 s.
    static constexpr float Dt = 0.25f;
    engine::Text& level = Widget<engine::Text>(screen, "level");
    engine::Text& exp = Widget<engine::Text>(screen, "exp");
    engine::Text& levelUp = Widget<engine::Text>(screen, "level up");
    engine::Image& bar = Widget<engine::Image>(screen, "bar");
    engine::Image& plus = Widget<engine::Image>(screen, "plus");
    engine::Image& minus = Widget<engine::Image>(screen, "minus");
    engine::GameObject& extras = scene.CreateGameObject("extras", &screen.transform());
    engine::Button& toggle = Widget<engine::Button>(screen, "toggle");
    engine::Button& test = Widget<engine::Button>(screen, "test");
    engine::Text& soft = Widget<engine::Text>(screen, "soft");
    engine::Text& red = Widget<engine::Text>(screen, "red");
    game::MainUIController& hud = screen.AddComponent<game::MainUIController>();
    game::TopCurrencyUIController& row = screen.AddComponent<game::TopCurrencyUIController>();

    explicit HudRig(int32_t savedLevel = 0) {
        // Must be stored before the scene starts for the HUD to show it at start. Zero leaves the
        // key unset, as on a fresh record.
        if (savedLevel > 0) store.SetInt("ACCOUNT_LEVEL_KEY", savedLevel);
        // The notice, the extra panel and the minus icon start hidden and the plus icon shown; the
        // toggle test relies on this first state.
        levelUp.gameObject().SetActive(false);
        extras.SetActive(false);
        minus.SetEnabled(false);
        hud.SetLevelText(&level);
        hud.SetExpText(&exp);
        hud.SetLevelUpText(&levelUp);
        hud.SetExpProgressImage(&bar);
        hud.SetToggleImages(&plus, &minus);
        hud.SetAdditivePanel(&extras);
        // Only the toggle and the test button are wired; the tests here click no other.
        hud.SetButtons(nullptr, nullptr, &toggle, &test);
        // Each entry's object is the text's own, so hiding the entry hides its amount and the
        // tests can read visibility from the text.
        row.SetCurrencies({{CurrencyEnum::Soft, &soft, &soft.gameObject()}, {CurrencyEnum::Extra_Red, &red, &red.gameObject()}});
        scene.Start();
    }
    bool NoticeShown() const { return levelUp.gameObject().ActiveSelf(); }
};

TEST(MainUIController, AtStartTheSavedLevelShowsWithoutANotice) {
    HudRig rig(2);
    EXPECT_EQ(rig.level.text, "2");
    // Level 2 has passed the goals 10 and 20, so the third one, 30, applies.
    EXPECT_EQ(rig.exp.text, "0/30");
    EXPECT_FALSE(rig.NoticeShown());
}

TEST(MainUIController, ALevelUpShowsTheNoticeForThreeSecondsAndTheNewGoal) {
    HudRig rig;
    rig.stats.AddExp(4);
    EXPECT_EQ(rig.exp.text, "4/10");
    EXPECT_FLOAT_EQ(rig.bar.FillAmount(), 0.4f);
    EXPECT_FALSE(rig.NoticeShown());
    // 4 + 6 meets the goal of 10 exactly: that is enough for the level, and nothing is carried
    // over towards the next goal of 20.
    rig.stats.AddExp(6);
    EXPECT_EQ(rig.level.text, "1");
    EXPECT_EQ(rig.exp.text, "0/20");
    EXPECT_TRUE(rig.NoticeShown());
    for (int i = 0; i < 11; ++i) rig.scene.Tick(HudRig::Dt);
    EXPECT_TRUE(rig.NoticeShown()) << "2.75 s after";
    // Two frames lead from 2.75 s to 3.25 s, so the check holds whether the notice goes on the
    // frame that reaches 3 s or on the one after.
    rig.scene.Tick(HudRig::Dt);
    rig.scene.Tick(HudRig::Dt);
    EXPECT_FALSE(rig.NoticeShown());
}

TEST(MainUIController, TheToggleTwiceReturnsThePanelAndIconsToTheirFirstState) {
    HudRig rig;
    ASSERT_TRUE(rig.toggle.Click());
    EXPECT_TRUE(rig.extras.ActiveSelf());
    EXPECT_FALSE(rig.plus.IsEnabled());
    EXPECT_TRUE(rig.minus.IsEnabled());
    ASSERT_TRUE(rig.toggle.Click());
    EXPECT_FALSE(rig.extras.ActiveSelf());
    EXPECT_TRUE(rig.plus.IsEnabled());
    EXPECT_FALSE(rig.minus.IsEnabled());
}

TEST(MainUIController, TheDeveloperButtonGrantsExperienceAndEveryCurrency) {
    HudRig rig;
    ASSERT_TRUE(rig.test.Click());
    EXPECT_EQ(rig.Data().AccountLevel(), 1) << "10,000 experience is one level at most";
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 1000000u);
    for (const CurrencyEnum other : {CurrencyEnum::Hard, CurrencyEnum::Secondary_Big, CurrencyEnum::Secondary_Small,
                                     CurrencyEnum::Extra_Purple, CurrencyEnum::Extra_Black}) {
        EXPECT_EQ(rig.Balance(other), 10000u);
    }
    // The row shows large balances in short form, and is up to date without a tick.
    EXPECT_EQ(rig.soft.text, "1M");
}

TEST(TopCurrencyUIController, AnExtraCurrencyShowsOnlyWhileItsBalanceIsNotZero) {
    HudRig rig;
    EXPECT_TRUE(rig.soft.gameObject().ActiveSelf()) << "a main currency always shows";
    EXPECT_EQ(rig.soft.text, "0");
    EXPECT_FALSE(rig.red.gameObject().ActiveSelf());
    rig.Give(CurrencyEnum::Extra_Red, 1);
    EXPECT_TRUE(rig.red.gameObject().ActiveSelf());
    EXPECT_EQ(rig.red.text, "1");
    // Taking 1 from a balance of 1 leaves zero, which hides the entry again.
    rig.stats.RemoveCurrency({{CurrencyEnum::Extra_Red, 1}});
    EXPECT_FALSE(rig.red.gameObject().ActiveSelf());
}

} // namespace
