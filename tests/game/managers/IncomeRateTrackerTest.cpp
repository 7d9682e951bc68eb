/*
 * Checks the estimate of how long a price takes to earn at the recent rate of income, both asked
 * directly and as shown by a shop item. A test hands out currency, lets scene time pass and then
 * reads the rate or the text. The item's label is read after a call to UpdateInfo, which refreshes
 * it.
 */
#include "game/managers/IncomeRateTracker.h"

#include "game/ui/BaseShopItemModel.h"
#include "tests/game/ui/ShopFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;

/// The progress managers, the tracker and a Speed item (24 Soft at level 1) that shows its estimate.
struct IncomeRig : gametest::ShopFixture {
    static constexpr float Dt = 0.25f;
    game::IncomeRateTracker& income = scene.CreateGameObject("income").AddComponent<game::IncomeRateTracker>();
    gametest::ItemWidgets widgets;
    game::BaseShopItemModel& item = MakeItem<game::BaseShopItemModel>(game::ModifiersEnum::Speed, widgets);
    engine::Text& estimate = Widget<engine::Text>(*widgets.root, "estimate");

    IncomeRig() {
        // The label and tracker are attached before the scene starts.
        item.SetEstimate(&estimate, &income);
        scene.Start();
    }
    // A step of 0.25 s is exact in binary, so 30 s is 120 ticks with no rounding drift.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) scene.Tick(Dt);
    }
    std::string Estimate(uint64_t price) const {
        return income.EstimateText({{CurrencyEnum::Soft, price}}, Data());
    }
};

TEST(IncomeRateTracker, WithoutIncomeThereIsNoEstimate) {
    IncomeRig rig;
    rig.Seconds(30.0f);
    EXPECT_EQ(rig.Estimate(100), "");
    rig.item.UpdateInfo(rig.Data());
    EXPECT_TRUE(rig.item.IsBlocked());
    EXPECT_EQ(rig.estimate.text, "");
}

TEST(IncomeRateTracker, TheRecentIncomeTellsHowLongAPriceNeeds) {
    IncomeRig rig;
    // Four gifts of 50 over 120 s make 200 in two minutes, so 100 a minute or about 1.67 a second.
    for (int minute = 0; minute < 2; ++minute) {
        rig.Give(CurrencyEnum::Soft, 50);
        rig.Seconds(30.0f);
        rig.Give(CurrencyEnum::Soft, 50);
        rig.Seconds(30.0f);
    }
    rig.stats.RemoveCurrency({{CurrencyEnum::Soft, 200}}); // spending is no income lost
    EXPECT_NEAR(rig.income.Rate(CurrencyEnum::Soft), 100.0 / 60.0, 1e-6);
    struct Case {
        uint64_t price;
        const char* text;
    };
    // At 100 a minute, 50 takes half a minute, 300 takes 3 minutes and 12000 takes 120 minutes,
    // shown as 2 hours. A price of 0 needs no waiting and gives no text.
    for (const Case& c : {Case{0, ""}, Case{50, "in under a minute"}, Case{300, "in about 3 min"},
                          Case{12000, "in about 2 h"}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(rig.Estimate(c.price), c.text);
    }
    rig.item.UpdateInfo(rig.Data()); // 24 Soft at 100 a minute
    EXPECT_EQ(rig.estimate.text, "in under a minute");
    // This covers the item's whole price, so it unblocks and the estimate must vanish.
    rig.Give(CurrencyEnum::Soft, 24);
    rig.item.UpdateInfo(rig.Data());
    EXPECT_FALSE(rig.item.IsBlocked());
    EXPECT_EQ(rig.estimate.text, "") << "an affordable item shows none";
}

TEST(IncomeRateTracker, IncomeOlderThanFiveMinutesIsForgotten) {
    IncomeRig rig;
    rig.Give(CurrencyEnum::Soft, 600);
    // At 290 s the gift is still inside the 300 s window; the next 20 s take it to 310 s and the
    // rate falls to exactly 0.
    rig.Seconds(290.0f);
    EXPECT_GT(rig.income.Rate(CurrencyEnum::Soft), 0.0);
    rig.Seconds(20.0f);
    EXPECT_EQ(rig.income.Rate(CurrencyEnum::Soft), 0.0);
    EXPECT_EQ(rig.Estimate(100), "");
}

} // namespace
