/*
 * Tests the black market screen: which items show, what they read and cost, how purchases count
 * towards the boat upgrade and when that upgrade opens. A rig wires items, caps, boat data and
 * widgets into the controller and then starts the scene; the tests give balances, press buttons
 * and read the widgets back. A purchase changes the saved levels and balances, and the display has
 * to follow. An extra's saved level starts at 1, one above the number of levels bought, so a saved
 * level of 3 reads as 2 bought.
 */
#include "game/ui/BlackMarketUIController.h"

#include "engine/ui/Slider.h"
#include "game/ui/BlackMarketItemModel.h"
#include "tests/game/ui/ShopFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;

// Each entry pairs a boat level with the number of levels that may be bought there: {2, 4} allows
// four at boat level 2.
game::BlackMarketMaxLevelSO Caps(ModifiersEnum type, std::vector<game::MaxLvls> levels) {
    game::BlackMarketMaxLevelSO caps;
    caps.Type = type;
    caps.MaxLevels = std::move(levels);
    return caps;
}

/// The black market with Extra_Speed and Extra_Hp items (caps 2 and 2 at boat level 1, 4 and 4
/// at 2; Extra_Hp none at 3), an Extra_Mining_Speed item without caps, and boat data for boat
/// levels 1 (500 Soft, 20 Secondary_Big) and 2.
struct MarketRig : gametest::ShopFixture {
    // The controller is handed the addresses of the caps and boat data, so they are members that
    // last beyond the constructor.
    game::BlackMarketMaxLevelSO speedCaps = Caps(ModifiersEnum::Extra_Speed, {{1, 2}, {2, 4}, {3, 6}});
    game::BlackMarketMaxLevelSO hpCaps = Caps(ModifiersEnum::Extra_Hp, {{1, 2}, {2, 4}, {3, 0}});
    game::BlackMarketBoatDataSO boat1{1, 500, 20, "boat_level_1"};
    // The last entry: at boat level 2 there is no next boat to look up, which the purchase test
    // relies on.
    game::BlackMarketBoatDataSO boat2{2, 5000, 200, "boat_level_2"};
    // Declared before the items, because MakeItem receives these while the references below are
    // being initialised.
    gametest::ItemWidgets speed, hp, mining;
    game::BlackMarketItemModel& speedItem = MakeItem<game::BlackMarketItemModel>(ModifiersEnum::Extra_Speed, speed);
    game::BlackMarketItemModel& hpItem = MakeItem<game::BlackMarketItemModel>(ModifiersEnum::Extra_Hp, hp);
    game::BlackMarketItemModel& miningItem =
        MakeItem<game::BlackMarketItemModel>(ModifiersEnum::Extra_Mining_Speed, mining);
    engine::Canvas& canvas = Widget<engine::Canvas>(screen, "market");
    engine::Button& upgrade = Widget<engine::Button>(canvas.gameObject(), "upgrade");
    engine::Image& upgradeFace = *upgrade.gameObject().AddComponent<engine::Image>().GetComponent<engine::Image>();
    engine::Image& current = Widget<engine::Image>(canvas.gameObject(), "current");
    engine::Image& next = Widget<engine::Image>(canvas.gameObject(), "next");
    engine::Slider& progress = Widget<engine::Slider>(canvas.gameObject(), "progress");
    engine::Text& progressText = Widget<engine::Text>(canvas.gameObject(), "progress text");
    engine::Text& softText = Widget<engine::Text>(canvas.gameObject(), "soft");
    engine::Text& secondaryText = Widget<engine::Text>(canvas.gameObject(), "secondary");
    engine::GameObject& block = scene.CreateGameObject("block", &canvas.transform());
    game::BlackMarketUIController& market = canvas.gameObject().AddComponent<game::BlackMarketUIController>();

    // A boat level other than 1 goes into the store before the scene starts, so that the screen is
    // set up with it. Without the key the boat level is 1.
    explicit MarketRig(int32_t boatLevel = 1) {
        if (boatLevel != 1) store.SetInt("BOAT_LEVEL_KEY", boatLevel);
        market.SetCanvas(&canvas);
        market.SetShopModels({&speedItem, &hpItem, &miningItem});
        market.SetUpgradeBoatButton(&upgrade);
        market.SetBoatIcons(&current, &next);
        market.SetUpgradeButtonImage(&upgradeFace);
        market.SetProgress(&progress, &progressText);
        market.SetPriceTexts(&softText, &secondaryText);
        market.SetColors(engine::Color::Gray(), engine::Color::Blue(), engine::Color::Green());
        market.SetBlockPanel(&block);
        market.SetMaxLevels({&speedCaps, &hpCaps});
        market.SetBoatDatas({&boat1, &boat2});
        // The screen starts closed. Items, progress and the block are kept up to date all the
        // same, as several tests read them without calling ActivateShop.
        canvas.SetEnabled(false);
        stats.SetShopUIControllers({&market});
        stats.SetBlackMarket(&market);
        scene.Start();
    }

    // ASSERT_TRUE returns from this helper only, not from the calling test: after a refused press
    // the remaining presses are skipped, but the test goes on to its own checks.
    void Buy(gametest::ItemWidgets& item, int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(item.buy->Click());
    }
};

TEST(BlackMarketUIController, AnUpgradeWithoutACapAtTheBoatLevelIsNotShown) {
    MarketRig rig;
    EXPECT_FALSE(rig.mining.root->ActiveSelf()) << "no caps at all";
    EXPECT_TRUE(rig.hp.root->ActiveSelf());
    // At boat level 3 the entries are {3, 6} for Extra_Speed and {3, 0} for Extra_Hp, so a cap of
    // 0 hides an item just as a missing cap does.
    MarketRig third(3);
    EXPECT_FALSE(third.hp.root->ActiveSelf()) << "a cap of 0 at boat level 3";
    EXPECT_TRUE(third.speed.root->ActiveSelf());
}

TEST(BlackMarketUIController, ItemsAskSecondaryBigUpToTheirCapThenReadMaxLevel) {
    MarketRig rig;
    rig.Give(CurrencyEnum::Secondary_Big, 10);
    rig.market.ActivateShop();
    EXPECT_EQ(rig.speed.description->text, "Speed 0 (0.2)");
    EXPECT_EQ(rig.speed.level->text, "Lvl 0/2");
    EXPECT_EQ(rig.speed.cost->text, "1");
    EXPECT_FALSE(rig.speedItem.IsBlocked());
    rig.Buy(rig.speed, 2);
    EXPECT_EQ(rig.Level(ModifiersEnum::Extra_Speed), 3);
    // The first two levels cost 1 each, 10 - 2 = 8; the third would cost 2.
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Big), 8u);
    EXPECT_EQ(rig.speed.description->text, "Max level");
    EXPECT_EQ(rig.speed.level->text, "Lvl 2/2");
    EXPECT_EQ(rig.speed.cost->text, "2") << "the next price still shows at the cap";
    EXPECT_TRUE(rig.speedItem.IsBlocked());
    rig.Buy(rig.speed, 1); // the cap lives in the item's block only: a press still asks and pays
    EXPECT_EQ(rig.Level(ModifiersEnum::Extra_Speed), 4);
}

TEST(BlackMarketUIController, ProgressCountsLevelsBoughtAgainstTheCaps) {
    MarketRig rig;
    rig.Give(CurrencyEnum::Secondary_Big, 10);
    rig.Buy(rig.speed, 1);
    // The caps at boat level 1 add up to 2 + 2 = 4 and one level is bought, hence 1/4 and a fill
    // of 0.25. The item without caps adds nothing to either number.
    EXPECT_EQ(rig.progressText.text, "1/4 upgrades");
    EXPECT_FLOAT_EQ(rig.progress.Value(), 0.25f);
}

TEST(BlackMarketUIController, TheBoatUpgradeOpensOnlyAtEveryCapAndWithBothPrices) {
    MarketRig rig;
    rig.Give(CurrencyEnum::Soft, 10000);
    rig.Give(CurrencyEnum::Secondary_Big, 100);
    // The prices and the current picture come from the entry of the present boat level, boat1; the
    // next picture comes from boat2.
    EXPECT_EQ(rig.softText.text, "500");
    EXPECT_EQ(rig.secondaryText.text, "20");
    EXPECT_EQ(rig.current.sprite, "boat_level_1");
    EXPECT_EQ(rig.next.sprite, "boat_level_2");
    rig.Buy(rig.speed, 2);
    // Both balances stay far above the prices of 500 and 20, so only the missing Extra_Hp level
    // can hold the upgrade back here.
    rig.Buy(rig.hp, 1);
    EXPECT_TRUE(rig.block.ActiveSelf()) << "Extra_Hp is one short of its cap";
    // The colours are those given to SetColors: the next picture takes the second while the
    // upgrade is blocked and the first once it opens, when the button's face takes the third.
    EXPECT_EQ(rig.next.color, engine::Color::Blue());
    rig.Buy(rig.hp, 1);
    EXPECT_FALSE(rig.block.ActiveSelf());
    EXPECT_EQ(rig.upgradeFace.color, engine::Color::Green());
    EXPECT_EQ(rig.next.color, engine::Color::Gray());
}

TEST(BlackMarketUIController, BuyingTheBoatRaisesTheCapsAndBlocksTheUpgradeAgain) {
    MarketRig rig;
    // Enough for exactly one boat: 600 - 500 leaves 100 Soft. The four extras at 1 each leave 22
    // of the 26 Secondary_Big, which still covers the 20.
    rig.Give(CurrencyEnum::Soft, 600);
    rig.Give(CurrencyEnum::Secondary_Big, 26);
    rig.Buy(rig.speed, 2);
    rig.Buy(rig.hp, 2);
    ASSERT_FALSE(rig.block.ActiveSelf());
    rig.market.ActivateShop();
    ASSERT_TRUE(rig.upgrade.Click());
    EXPECT_EQ(rig.Data().BoatLevel(), 2);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 100u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Big), 2u) << "26, less 4 for the extras and 20 for the boat";
    EXPECT_TRUE(rig.block.ActiveSelf());
    // Levels already bought carry over while the caps rise to 4 + 4 = 8, so 4/8 is short of the
    // caps and the upgrade closes again.
    EXPECT_EQ(rig.progressText.text, "4/8 upgrades");
    EXPECT_EQ(rig.speed.level->text, "Lvl 2/4");
    EXPECT_EQ(rig.current.sprite, "boat_level_2");
    EXPECT_EQ(rig.next.sprite, "boat_level_2") << "no data for boat level 3: the picture stays";
}

TEST(BlackMarketUIController, ArrivingWithBalancesEarnedSinceTheLastPurchaseOffersTheBoat) {
    MarketRig rig;
    // The four extras leave 22 Secondary_Big, enough for the boat's 20, and every cap is reached.
    // Soft is the one condition still open.
    rig.Give(CurrencyEnum::Secondary_Big, 26);
    rig.Buy(rig.speed, 2);
    rig.Buy(rig.hp, 2);
    ASSERT_TRUE(rig.block.ActiveSelf()) << "no Soft yet";
    rig.Give(CurrencyEnum::Soft, 500); // a delivery: no stats event
    EXPECT_TRUE(rig.block.ActiveSelf());
    // Opening the shop works the block out again. Without that, a player who earned the Soft
    // elsewhere would find the upgrade closed until the next purchase.
    rig.market.ActivateShop();
    EXPECT_TRUE(rig.market.IsOpen());
    EXPECT_FALSE(rig.block.ActiveSelf());
}

} // namespace
