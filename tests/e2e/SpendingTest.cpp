// Spending in the shipped world, through taps on the screens as a player makes them.

#include "engine/render/Animator.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/controllers/FarmController.h"
#include "game/controllers/SubmarineController.h"
#include "game/controllers/UpgradeStationController.h"
#include "game/ui/BlackMarketItemModel.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/CurrencyShopItemModel.h"
#include "game/ui/CurrencyShopUIController.h"
#include "game/ui/FarmUIController.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/MainShopUIController.h"
#include "game/ui/MainUIController.h"
#include "game/ui/TopCurrencyUIController.h"
#include "game/utils/CurrencyConverter.h"
#include "tests/e2e/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;

// Plays purchases through in the shipped world and checks that each screen, the HUD and the
// player's record agree afterwards. The Spending tests give currency straight to the stats, open a
// screen by tapping a button or by driving to its station, tap the offers, and read the result
// back from the stats, the cargo and the balance texts. The fixture adds lookups by type and a way
// to hold the stick on top of WorldFixture. The autoplayer tests make no taps: they build their
// own HeadlessWorld, tick it in steps of a sixtieth of a second and compare the record before and
// after.
class Spending : public teste2e::WorldFixture {
protected:
    game::BaseShopItemModel& MainShopItem(ModifiersEnum type) {
        for (game::BaseShopItemModel* item : world.spending.mainShop->ShopModels()) {
            if (item->ModelType() == type) return *item;
        }
        // A miss is recorded without ending the test, and the first model is returned only because
        // a reference must refer to something. The shop must therefore have at least one model.
        ADD_FAILURE() << "no main shop item for " << static_cast<int>(type);
        return *world.spending.mainShop->ShopModels().front();
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with the failure
    // recorded.
    void OpenShop() { ASSERT_TRUE(Tap(*world.spending.mainUI->UpgradesShopButton())); }
    int32_t Level(ModifiersEnum type) const { return world.stats->GetStatsData().ModifierLevel(type); }
    const engine::Text& BalanceText(CurrencyEnum type) const {
        for (const game::TopCurrencyUIItem& entry : world.spending.topCurrency->Currencies()) {
            if (entry.Type == type) return *entry.CountText;
        }
        // There is no entry to fall back on here, so a missing currency ends the test by exception
        // instead of comparing another currency's text.
        throw std::runtime_error("no balance entry");
    }
    /// Holds the stick at `deflection` for `seconds` (the finger moves out from the centre first).
    void HoldStick(engine::Vector2 deflection, float seconds) {
        // The condition never holds, so the whole time is played; it serves to steer again each
        // time it is asked.
        PlayUntil(
            [&] {
                Steer(deflection);
                return false;
            },
            seconds);
    }
    /// How far (horizontally) the submarine gets in `seconds` at full stick to the right, from rest.
    float DistanceInSeconds(float seconds) {
        // Centring the stick and playing a second lets the submarine lose its earlier motion, so
        // that two measurements start alike.
        Steer(engine::Vector2(0.0f));
        Play(1.0f);
        const engine::Vector3 start = Submarine().Position();
        HoldStick({1.0f, 0.0f}, seconds);
        Steer(engine::Vector2(0.0f));
        // Straight distance from start to end over x and z; a change in height does not count.
        return glm::length(engine::Vector2(Submarine().Position().x - start.x, Submarine().Position().z - start.z));
    }
};

TEST_F(Spending, ABoughtCapacityGrowsTheHoldAndTheHudFollows) {
    world.stats->AddCurrency({{CurrencyEnum::Soft, 1000}});
    Play(0.1f);
    // The text is shortened from a thousand on: 1000 reads "1K", while the 975 left after the
    // purchase is written out.
    EXPECT_EQ(BalanceText(CurrencyEnum::Soft).text, "1K");
    const int32_t before = world.cargo->MaxCapacity();
    OpenShop();
    EXPECT_TRUE(world.spending.mainShop->IsOpen());
    game::BaseShopItemModel& capacity = MainShopItem(ModifiersEnum::Capacity);
    // A blocked item still takes the press, so the tap below would succeed without buying
    // anything.
    ASSERT_FALSE(capacity.IsBlocked());
    ASSERT_TRUE(Tap(*capacity.PurchaseButton()));
    EXPECT_EQ(Level(ModifiersEnum::Capacity), 2);
    EXPECT_GT(world.cargo->MaxCapacity(), before);
    EXPECT_EQ(Balance(CurrencyEnum::Soft), 975u) << "level 1 costs 25";
    EXPECT_EQ(BalanceText(CurrencyEnum::Soft).text, "975");
    ASSERT_TRUE(Tap(*world.spending.mainShop->CloseButton()));
    EXPECT_FALSE(world.spending.mainShop->IsOpen());
}

TEST_F(Spending, BoughtSpeedLevelsSpeedTheSubmarineUp) {
    // A lane clear of the stations and farms.
    Teleport({-10.0f, 0.0f, 40.0f});
    // Measured before any purchase, from the same point as the second run, so only the speed
    // levels differ.
    const float slow = DistanceInSeconds(2.0f);
    // Levels 5 and on also ask purple shells.
    world.stats->AddCurrency({{CurrencyEnum::Soft, 10000}, {CurrencyEnum::Extra_Purple, 100}});
    OpenShop();
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Tap(*MainShopItem(ModifiersEnum::Speed).PurchaseButton()));
    // A tap that succeeds only says the press reached the button. Eight real purchases take the
    // level from 1 to 9.
    ASSERT_EQ(Level(ModifiersEnum::Speed), 9);
    // The open screen covers the joystick, so the second run needs it closed to move at all.
    ASSERT_TRUE(Tap(*world.spending.mainShop->CloseButton()));
    Teleport({-10.0f, 0.0f, 40.0f});
    const float fast = DistanceInSeconds(2.0f);
    // Asks for a tenth more: if the slow run covers 10 units, the fast one must pass 11.
    EXPECT_GT(fast, slow * 1.1f);
}

TEST_F(Spending, ABlockedItemAsksAndNothingChanges) {
    OpenShop();
    game::BaseShopItemModel& hp = MainShopItem(ModifiersEnum::Hp);
    ASSERT_TRUE(hp.IsBlocked()) << "a new player cannot pay 520 Soft";
    const int32_t capacity = world.cargo->MaxCapacity();
    EXPECT_TRUE(Tap(*hp.PurchaseButton())) << "the press reaches the button";
    EXPECT_EQ(Level(ModifiersEnum::Hp), 1);
    EXPECT_EQ(world.cargo->MaxCapacity(), capacity);
    EXPECT_TRUE(hp.IsBlocked());
}

TEST_F(Spending, PressesOnTheHudAndTheShopDoNotSteer) {
    OpenShop();
    EXPECT_EQ(world.joystick->Direction(), engine::Vector2(0.0f));
    // The open screen covers the joystick: a press there is taken by the screen.
    const engine::Vector3 start = Submarine().Position();
    // The same hold that steers at the end of this test, now made with the screen over the stick.
    HoldStick({1.0f, 0.0f}, 0.5f);
    EXPECT_EQ(world.joystick->Direction(), engine::Vector2(0.0f));
    EXPECT_LT(glm::length(Submarine().Position() - start), 0.01f);
    Steer(engine::Vector2(0.0f));
    Play(0.1f);
    ASSERT_TRUE(Tap(*world.spending.mainShop->CloseButton()));
    HoldStick({1.0f, 0.0f}, 0.5f);
    EXPECT_GT(world.joystick->Horizontal(), 0.9f) << "closed, the stick steers again";
}


TEST_F(Spending, TheBlackMarketOpensOnArrivalAndSellsTheBoatOnlyAtEveryCap) {
    game::BlackMarketUIController& market = *world.spending.blackMarket;
    const auto* animator = world.spending.blackMarketStation->GetComponent<engine::Animator>();
    world.stats->AddCurrency({{CurrencyEnum::Soft, 100000}, {CurrencyEnum::Secondary_Big, 1000}});
    // The black market stands behind a wall or two: a player who gets there has come that far.
    ReachAccountLevel(content.world.walls[1].openLevel);
    ASSERT_TRUE(DriveTo(world.spending.blackMarketPosition, 1.0f, 30.0f));
    ASSERT_TRUE(PlayUntil([&] { return market.IsOpen(); }, 1.0f)) << "arriving opens the screen";
    EXPECT_EQ(animator->TriggerCount(world.spending.blackMarketStation->EnterTrigger), 1);

    // The currency is already there, so it is the caps not yet reached that keep the button
    // covered.
    EXPECT_FALSE(Tap(*market.UpgradeBoatButton())) << "the cover takes the press before the caps";
    EXPECT_EQ(world.stats->GetStatsData().BoatLevel(), 1);
    // Each item is bought until it blocks. The currency given above has to outlast the caps; if it
    // ran out first, the item would block too early and the level check would fail.
    for (game::BaseShopItemModel* item : market.ShopModels()) {
        while (!item->IsBlocked()) ASSERT_TRUE(Tap(*item->PurchaseButton()));
        const auto* extra = dynamic_cast<const game::BlackMarketItemModel*>(item);
        ASSERT_NE(extra, nullptr);
        // The last purchase is made at the cap itself, so the level ends one above it: a cap of 5
        // leaves level 6.
        EXPECT_EQ(Level(item->ModelType()), game::BlackMarketItemModel::CapAt(extra->MaxLevelSo(), 1) + 1)
            << "every level of its cap at boat level 1";
    }
    EXPECT_TRUE(market.IsBoatUpgradeOpen());
    ASSERT_TRUE(Tap(*market.UpgradeBoatButton()));
    EXPECT_EQ(world.stats->GetStatsData().BoatLevel(), 2);
    EXPECT_FALSE(market.IsBoatUpgradeOpen()) << "the new boat level brings new caps";
    // The item blocked at its old cap can be bought again, which also needs enough currency left
    // after the boat was paid.
    EXPECT_FALSE(market.ShopModels().front()->IsBlocked());
}

TEST_F(Spending, AFarmOpensOnArrivalFillsAndItsCollectionCreditsSoft) {
    game::FarmController& farm = *world.spending.farms.front();
    game::FarmUIController& panel = *world.spending.farmPanels.front();
    world.stats->AddCurrency({{CurrencyEnum::Soft, 100}});
    ASSERT_TRUE(DriveTo(farm.transform().Position(), 1.0f, 30.0f));
    ASSERT_TRUE(PlayUntil([&] { return panel.IsOpen(); }, 1.0f)) << "arriving opens the panel";
    EXPECT_FLOAT_EQ(farm.CurrentSoftCount(), 0.0f) << "the first income level stores nothing";
    // Without this level the farm would stay at zero however long the test waited.
    ASSERT_TRUE(Tap(*panel.IncomeModel()->PurchaseButton()));
    ASSERT_GT(farm.IncomeDelta(), 0.0f);
    Play(30.0f);
    // More than one whole Soft must be stored, or a collection could not be told from none.
    ASSERT_GT(farm.CurrentSoftCount(), 1.0f);
    // Read after the income level was paid for, so that its price does not enter the difference.
    const uint64_t before = Balance(CurrencyEnum::Soft);
    // The balance is whole, so the fraction is cut: 12.7 stored is expected to credit 12.
    const auto stored = static_cast<uint64_t>(farm.CurrentSoftCount());
    ASSERT_TRUE(Tap(*panel.CollectButton()));
    EXPECT_EQ(Balance(CurrencyEnum::Soft), before + stored);
    EXPECT_LT(farm.CurrentSoftCount(), 0.5f);
    ASSERT_TRUE(Tap(*panel.CloseButton()));
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(Spending, AnExchangeOfferTurnsHardIntoSoftAndTheHudFollows) {
    game::CurrencyShopUIController& exchange = *world.spending.exchangeShop;
    world.stats->AddHard(30);
    ASSERT_TRUE(Tap(*world.spending.mainUI->CurrencyShopButton()));
    ASSERT_TRUE(exchange.IsOpen());
    game::CurrencyShopItemModel& offer = *exchange.Models().front();
    ASSERT_EQ(offer.RewardType(), game::OpenTypeEnum::Soft);
    const uint64_t soft = Balance(CurrencyEnum::Soft);
    const uint64_t reward = offer.RewardCount;
    ASSERT_TRUE(Tap(*offer.MainButton()));
    EXPECT_EQ(Balance(CurrencyEnum::Soft), soft + reward);
    // Counts on a player who had no Hard before the 30. At a price of 25, 5 are left, too few for
    // the second press.
    EXPECT_EQ(Balance(CurrencyEnum::Hard), 30u - offer.PriceCount);
    EXPECT_EQ(BalanceText(CurrencyEnum::Hard).text, std::to_string(30u - offer.PriceCount));
    ASSERT_TRUE(Tap(*offer.MainButton())) << "5 Hard left: the press reaches the offer";
    EXPECT_EQ(Balance(CurrencyEnum::Soft), soft + reward) << "and changes nothing";
    ASSERT_TRUE(Tap(*exchange.CloseButton()));
    EXPECT_FALSE(exchange.IsOpen());
}

// Total of every upgrade level of a record.
int64_t LevelSum(const game::PlayerStatsData& data) {
    int64_t sum = 0;
    // Kinds still at their first level count as well, so only the difference between two sums says
    // what was bought.
    for (const auto& [kind, level] : data.ModifiersData()) sum += level;
    return sum;
}

TEST(SpendingAutoplayer, BuysThroughTheShopAfterDeliveriesAndTheHudFollows) {
    // Each pass builds a new world, so nothing carries over; the pass that does not spend shows
    // that levels rise through the autoplayer's purchases alone.
    for (const bool spend : {true, false}) {
        SCOPED_TRACE(spend ? "spending" : "not spending");
        std::string error;
        game::HeadlessWorld shipped(teste2e::ShippedContent(error));
        ASSERT_TRUE(error.empty()) << error;
        shipped.AddAutoPlayer(spend);
        shipped.scene.Start();
        shipped.world.stats->AddHard(300); // three bonus levels' worth
        const int64_t start = LevelSum(shipped.world.stats->GetStatsData());
        // 10800 frames, three minutes of play.
        for (int frame = 0; frame < 3 * 60 * 60; ++frame) shipped.scene.Tick(1.0f / 60.0f);
        const game::PlayerStatsData& data = shipped.world.stats->GetStatsData();
        if (spend) {
            // The three bonus levels make up at most 3 of this, so at least 3 more must have been
            // bought elsewhere.
            EXPECT_GT(LevelSum(data), start + 5);
            for (const ModifiersEnum bonus : {ModifiersEnum::Bonus_Exp_Income, ModifiersEnum::Bonus_Catching_Speed,
                                              ModifiersEnum::Bonus_Resources_Income}) {
                EXPECT_EQ(data.ModifierLevel(bonus), 2) << "bought in the exchange shop";
            }
            EXPECT_EQ(data.CurrencyAmount(CurrencyEnum::Hard), 0u);
        } else {
            EXPECT_EQ(LevelSum(data), start);
        }
        const auto& hud = *shipped.world.spending.topCurrency;
        // Compared in the converter's short form, since the HUD does not show the plain number.
        EXPECT_EQ(hud.Currencies().front().CountText->text,
                  game::CurrencyConverter::CurrencyConvert(data.CurrencyAmount(hud.Currencies().front().Type)));
    }
}

} // namespace

// A boat of the last level with every extra upgrade at its cap has nothing above it to save for:
// the autoplayer spends its Soft in the upgrade shop rather than keeping the price of the boat it
// bought last.
TEST(SpendingAutoplayer, AtTheLastBoatNothingIsKeptForAnotherBoat) {
    std::string error;
    game::HeadlessWorld shipped(teste2e::ShippedContent(error));
    ASSERT_TRUE(error.empty()) << error;
    // The cap of a kind at a boat level, or 0 when the content lists none. With 0, the record
    // below gets level 1 and the purchase loop buys nothing.
    const auto capAt = [&](ModifiersEnum kind, int32_t boatLevel) {
        for (const game::BlackMarketMaxLevelSO& caps : shipped.content.blackMarket.maxLevels) {
            if (caps.Type != kind) continue;
            for (const game::MaxLvls& entry : caps.MaxLevels) {
                if (entry.BoatLevel == boatLevel) return entry.ModifierMaxLevel;
            }
        }
        return 0;
    };
    // Both loops below take every value from the first to the last of these as an extra upgrade,
    // so the extra kinds must stay together in the enum.
    constexpr auto FirstExtra = static_cast<int>(ModifiersEnum::Extra_Speed);
    constexpr auto LastExtra = static_cast<int>(ModifiersEnum::Extra_Catching_Radius);
    // A boat of level 3 with every cap of that level reached: the screen prices the last boat.
    std::string levels;
    // One number for each enum value in order, up to and including Empty, each followed by a
    // comma. An extra kind with cap 5 is written as "6,", any other kind as "1,".
    for (int kind = 0; kind <= static_cast<int>(ModifiersEnum::Empty); ++kind)
        levels += std::to_string(kind >= FirstExtra && kind <= LastExtra ? capAt(static_cast<ModifiersEnum>(kind), 3) + 1 : 1) + ",";
    // The record has to be in the store before the scene starts, for the world to begin with boat
    // level 3.
    shipped.store.SetString("MODIFIERS_KEY", levels);
    shipped.store.SetInt("BOAT_LEVEL_KEY", 3);
    shipped.AddAutoPlayer();
    shipped.scene.Start();
    game::StatsManager& stats = *shipped.world.stats;
    const game::BlackMarketUIController& market = *shipped.world.spending.blackMarket;
    // Kept from before the purchase, because it is the limit the remaining Soft is held against at
    // the end.
    const uint64_t lastBoat = market.BoatSoftPrice();
    ASSERT_GT(lastBoat, 0u);
    // The last boat bought, and its caps reached as the black market would sell them.
    stats.AddCurrency({{CurrencyEnum::Soft, static_cast<int32_t>(lastBoat)},
                       {CurrencyEnum::Secondary_Big, static_cast<int32_t>(market.BoatSecondaryPrice())}});
    stats.OnTryToUpgradeBoat(lastBoat, market.BoatSecondaryPrice());
    ASSERT_EQ(stats.GetStatsData().BoatLevel(), 4);
    for (int kind = FirstExtra; kind <= LastExtra; ++kind) {
        // Buys while the level is at or below the cap, ending one above it, as a player does in
        // the black market.
        while (stats.GetStatsData().ModifierLevel(static_cast<ModifiersEnum>(kind)) <= capAt(static_cast<ModifiersEnum>(kind), 4))
            stats.PurchaseUpdate(static_cast<ModifiersEnum>(kind), {});
    }
    // Both must hold first: with a cap open or a boat left to buy, saving would be right and the
    // last check would prove nothing.
    ASSERT_TRUE(market.AreCapsReached());
    ASSERT_FALSE(market.HasNextBoat());

    // An autoplayer that set the boat's price aside would stop with at least lastBoat left.
    // Falling below it means spending more than the extra 20000.
    stats.AddCurrency({{CurrencyEnum::Soft, static_cast<int32_t>(lastBoat + 20000)},
                       {CurrencyEnum::Secondary_Big, static_cast<int32_t>(market.BoatSecondaryPrice())}});
    // 2400 frames, forty seconds of play.
    for (int frame = 0; frame < 40 * 60; ++frame) shipped.scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(stats.GetStatsData().BoatLevel(), 4);
    EXPECT_LT(stats.GetStatsData().CurrencyAmount(CurrencyEnum::Soft), lastBoat)
        << "the upgrade shop spent what no boat asks for";
}
