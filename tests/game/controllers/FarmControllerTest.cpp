/*
 * Runs a farm, its panel, its two shop items and a stored upgrade record in one scene, and checks
 * how Soft builds up, is shown and is collected. The rig stores the levels, wires the objects and
 * starts the scene; ticks then make the farm add income, fill its ring and redraw the panel while
 * that is open. Clicks go the other way: collecting turns the store into balance, and a storage
 * purchase raises the capacity. Most expected values follow from 17/60 Soft a tick against a
 * storage of 10.
 */
#include "game/controllers/FarmController.h"

#include "engine/ui/Slider.h"
#include "game/ui/FarmShopItemModel.h"
#include "game/ui/FarmUIController.h"
#include "tests/game/ui/ShopFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;

/// A first-kind farm with its ring, its panel (amount, bar, collect and close buttons, the income
/// and storage items), on a record with the farm's upgrades at the given levels.
struct FarmRig : gametest::ShopFixture {
    static constexpr float Dt = 0.25f;
    gametest::ItemWidgets income, storage;
    game::FarmShopItemModel& incomeItem = MakeItem<game::FarmShopItemModel>(ModifiersEnum::Farm_1_Income, income);
    game::FarmShopItemModel& storageItem = MakeItem<game::FarmShopItemModel>(ModifiersEnum::Farm_1_Capacity, storage);
    engine::Canvas& canvas = Widget<engine::Canvas>(screen, "panel");
    engine::Text& amount = Widget<engine::Text>(canvas.gameObject(), "amount");
    engine::Slider& bar = Widget<engine::Slider>(canvas.gameObject(), "bar");
    engine::Button& collect = Widget<engine::Button>(canvas.gameObject(), "collect");
    engine::Button& close = Widget<engine::Button>(canvas.gameObject(), "close");
    game::FarmUIController& panel = canvas.gameObject().AddComponent<game::FarmUIController>();
    engine::GameObject& object = scene.CreateGameObject("farm");
    engine::Image& ring = scene.CreateGameObject("ring", &object.transform()).AddComponent<engine::Image>();
    game::FarmController& farm = object.AddComponent<game::FarmController>();
    std::vector<int32_t> collected;

    explicit FarmRig(int32_t incomeLevel = 2, int32_t storageLevel = 1) {
        // Farm_1_Income is kind 25 and Farm_1_Capacity 26 in the stored list.
        std::string levels;
        // The list is positional, so kinds 0 to 29 are all written, each followed by a comma; with
        // the defaults, entry 25 is 2 and the other entries are 1.
        for (int kind = 0; kind < 30; ++kind)
            levels += std::to_string(kind == 25 ? incomeLevel : kind == 26 ? storageLevel : 1) + ",";
        store.SetString("MODIFIERS_KEY", levels);
        panel.SetCanvas(&canvas);
        panel.SetCloseButtons(&close, nullptr);
        panel.SetModels(&incomeItem, &storageItem);
        panel.SetCollectButton(&collect);
        panel.SetCurrentValueText(&amount);
        panel.SetProgressSlider(&bar);
        canvas.SetEnabled(false);
        farm.SetFarmUIController(&panel);
        farm.SetKind(1, ModifiersEnum::Farm_1_Income, ModifiersEnum::Farm_1_Capacity);
        farm.SetCircleImage(&ring);
        farm.SoftCollectedAction.Add([this](int32_t soft) { collected.push_back(soft); });
        stats.SetFarmUIControllers({&panel});
        scene.Start();
    }

    // Four frames of 0.25 s make a second, and 0.25 is exact in binary, so the farm's one-second
    // beat falls on a known frame.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds * 4; ++i) scene.Tick(Dt);
    }
};

TEST(FarmController, ItStoresItsIncomeEachSecondUpToItsStorage) {
    FarmRig rig; // 17 Soft a minute, a storage of 10
    EXPECT_FLOAT_EQ(rig.farm.IncomeDelta(), 17.0f);
    EXPECT_FLOAT_EQ(rig.farm.MaxCapacity(), 10.0f);
    rig.Seconds(1);
    EXPECT_FLOAT_EQ(rig.farm.CurrentSoftCount(), 17.0f / 60.0f) << "the first tick comes a second after the start";
    rig.Seconds(34);
    // 35 ticks give 9.92 of 10, just short of full; the 36th would reach 10.2 and is cut to 10.
    EXPECT_LT(rig.ring.FillAmount(), 1.0f);
    rig.Seconds(1);
    EXPECT_FLOAT_EQ(rig.ring.FillAmount(), 1.0f) << "full after 36 ticks";
    rig.Seconds(10);
    EXPECT_FLOAT_EQ(rig.farm.CurrentSoftCount(), 10.0f);
}

TEST(FarmController, AtTheFirstIncomeLevelAFarmStoresNothing) {
    // Income level 1 is the state before the first purchase and yields 0, so five ticks add
    // nothing.
    FarmRig rig(1, 1);
    rig.Seconds(5);
    EXPECT_FLOAT_EQ(rig.farm.CurrentSoftCount(), 0.0f);
}

TEST(FarmController, CollectingCreditsTheWholeSoftAndEmptiesTheFarm) {
    FarmRig rig;
    rig.Seconds(35); // 35 x 17/60 = 9.92 Soft
    rig.panel.ActivatePanel(rig.farm.CurrentSoftCount(), rig.farm.MaxCapacity());
    EXPECT_EQ(rig.amount.text, "9.92");
    ASSERT_TRUE(rig.collect.Click());
    // Of the 9.92 stored, 9 is credited and the remaining 0.92 is lost, because the store goes to
    // zero and does not keep the remainder.
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 9u) << "the fraction is dropped";
    EXPECT_EQ(rig.collected, (std::vector<int32_t>{9}));
    EXPECT_FLOAT_EQ(rig.farm.CurrentSoftCount(), 0.0f);
    EXPECT_FLOAT_EQ(rig.ring.FillAmount(), 0.0f);
    EXPECT_EQ(rig.amount.text, "0");
    EXPECT_FLOAT_EQ(rig.bar.Value(), 0.0f);
}

TEST(FarmController, ThePanelFollowsEachTickWhileOpenAndAStorageUpgradeKeepsTheStore) {
    FarmRig rig;
    rig.panel.ActivatePanel(rig.farm.CurrentSoftCount(), rig.farm.MaxCapacity());
    EXPECT_EQ(rig.amount.text, "0");
    EXPECT_FLOAT_EQ(rig.bar.Value(), 0.0f);
    rig.Seconds(6);
    // Six ticks of 17/60 make 1.7, shown without a trailing zero; the bar is 1.7 / 10 = 0.17.
    EXPECT_EQ(rig.amount.text, "1.7");
    EXPECT_FLOAT_EQ(rig.bar.Value(), 0.17f);
    rig.Give(CurrencyEnum::Soft, 21);
    ASSERT_TRUE(rig.storage.buy->Click()); // storage level 1 costs 21
    EXPECT_FLOAT_EQ(rig.farm.MaxCapacity(), 14.0f);
    EXPECT_FLOAT_EQ(rig.farm.CurrentSoftCount(), 1.7f) << "the store stays";
    // The label shows purchases, not the stored level: storage is now at level 2, which reads as 1
    // of 10.
    EXPECT_EQ(rig.storage.level->text, "Lvl 1/10") << "the panel redraws its items";
    ASSERT_TRUE(rig.close.Click());
    rig.Seconds(1);
    // The seventh tick raises the store to about 1.98, so an unchanged label shows that closing
    // stopped the redraw.
    EXPECT_EQ(rig.amount.text, "1.7") << "a closed panel is not redrawn";
}

TEST(FarmShopItemModel, TenLevelsCanBeBoughtThenItReadsMax) {
    struct Case {
        int32_t level;
        const char* levelText;
        bool atMax;
    };
    for (const Case& c : {Case{1, "Lvl 0/10", false}, Case{10, "Lvl 9/10", false}, Case{11, "Lvl 10/10", true}}) {
        SCOPED_TRACE(c.level);
        FarmRig rig(c.level, 1);
        // Ample Soft rules out the price as a reason for blocking, so IsBlocked() can only reflect
        // the maximum level.
        rig.Give(CurrencyEnum::Soft, 1000000);
        rig.panel.ActivatePanel(0.0f, 10.0f);
        EXPECT_EQ(rig.income.level->text, c.levelText);
        EXPECT_EQ(rig.income.description->text == "Max level", c.atMax);
        EXPECT_EQ(rig.income.cost->text == "max", c.atMax);
        EXPECT_EQ(rig.incomeItem.IsBlocked(), c.atMax);
    }
}

} // namespace
