/*
 * Checks how a shop item shows an upgrade's price, decides whether the player can pay it, and
 * sends a press of its buy button on to a purchase. Two tests refresh a plain item by calling
 * UpdateInfo with the fixture's data; the others build MainShopRig, where pressing the HUD button
 * opens the shop that holds the item. Give sets up balances, a JSON table supplies the extra
 * prices, and the outcome is read from the widgets, Prices() and IsBlocked(). The tests give
 * currency first, refresh next and read last, so that the item is judged on the balances just set.
 */
#include "game/ui/ShopItemModel.h"

#include "game/ui/MainShopUIController.h"
#include "game/ui/MainUIController.h"
#include "tests/game/ui/ShopFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;
using game::PriceList;

// The order of entries counts as well as their content: Purple 3 followed by Soft 24 does not
// equal Soft 24 followed by Purple 3. This lets the tests below check slot order and that the Soft
// price comes last.
bool SamePrices(const PriceList& actual, const PriceList& expected) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].currency != expected[i].currency || actual[i].amount != expected[i].amount) return false;
    }
    return true;
}

// Speed (type 3) asks Purple 3 and Green 2 at level 1, plus White 1 in a second row of the same
// level, and Purple 4 at level 2. Speed costs 24 Soft at level 1 and 28 at level 2.
constexpr const char* SpeedTable = R"([{"type": 3, "lvls": [
    {"lvl": 1, "currencies": [{"type": 5, "count": 3}, {"type": 6, "count": 2}]},
    {"lvl": 1, "currencies": [{"type": 7, "count": 1}]},
    {"lvl": 2, "currencies": [{"type": 5, "count": 4}]}]}])";

const game::CurrencySO PurpleIcon{CurrencyEnum::Extra_Purple, "shell_purple"};
const game::CurrencySO GreenIcon{CurrencyEnum::Extra_Green, "shell_green"};
const game::CurrencySO WhiteIcon{CurrencyEnum::Extra_White, "shell_white"};

/// The main shop with one Speed item of `slots` extra-price slots, opened from a HUD button.
struct MainShopRig : gametest::ShopFixture {
    // Declared before item because members are initialised in declaration order, and MakeItem in
    // the constructor's list already takes widgets. Moving it below item would hand over an object
    // not yet constructed.
    gametest::ItemWidgets widgets;
    game::ShopItemModel& item;
    engine::Button& hudButton = Widget<engine::Image>(screen, "hud shop").gameObject().AddComponent<engine::Button>();
    game::MainUIController& hud = screen.AddComponent<game::MainUIController>();
    engine::Canvas& shopCanvas = Widget<engine::Canvas>(screen, "shop canvas");
    game::MainShopUIController& shop = shopCanvas.gameObject().AddComponent<game::MainShopUIController>();
    engine::Button& cross = Widget<engine::Image>(shopCanvas.gameObject(), "x").gameObject().AddComponent<engine::Button>();
    engine::Button& close = Widget<engine::Image>(shopCanvas.gameObject(), "close").gameObject().AddComponent<engine::Button>();

    // Hands the table to the fixture, which is built before the members, then links item, HUD and
    // shop. The canvas is disabled so the shop begins closed, and scene.Start() comes last, when
    // the references are all in place.
    MainShopRig(int slots, ModifiersEnum type = ModifiersEnum::Speed, std::string table = SpeedTable)
        : ShopFixture(std::move(table)), item(MakeItem<game::ShopItemModel>(type, widgets, slots)) {
        item.SetAdditivePanel(widgets.extraPanel);
        item.SetCurrencies(widgets.slots);
        item.SetCurrencySO({&PurpleIcon, &GreenIcon, &WhiteIcon});
        hud.SetButtons(&hudButton, nullptr, nullptr, nullptr);
        shop.SetCanvas(&shopCanvas);
        shop.SetMainUIController(&hud);
        shop.SetCloseButtons(&cross, &close);
        shop.SetShopModels({&item});
        shopCanvas.SetEnabled(false);
        stats.SetShopUIControllers({&shop});
        scene.Start();
    }

    // ASSERT_TRUE returns from the enclosing function, here Open() alone: if the click fails, the
    // failure is recorded but the calling test carries on. The macro also needs a function that
    // returns void.
    void Open() { ASSERT_TRUE(hudButton.Click()); }
};

TEST(ShopItemModel, APlainItemAsksItsSoftPriceAndBlocksOnlyBelowIt) {
    gametest::ShopFixture f;
    gametest::ItemWidgets widgets;
    game::BaseShopItemModel& item = f.MakeItem<game::BaseShopItemModel>(ModifiersEnum::Speed, widgets);
    f.scene.Start();
    for (const int32_t soft : {23, 24}) {
        SCOPED_TRACE(soft);
        f.Give(CurrencyEnum::Soft, soft - static_cast<int32_t>(f.Balance(CurrencyEnum::Soft)));
        item.UpdateInfo(f.Data());
        EXPECT_EQ(widgets.description->text, "Speed from 15.5 to 16");
        EXPECT_EQ(widgets.level->text, "Level 1");
        EXPECT_EQ(widgets.cost->text, "24");
        EXPECT_TRUE(SamePrices(item.Prices(), {{CurrencyEnum::Soft, 24}}));
        const bool blocked = soft < 24; // a balance exactly equal to the cost leaves the item available
        EXPECT_EQ(item.IsBlocked(), blocked);
        EXPECT_EQ(widgets.block->ActiveSelf(), blocked);
        EXPECT_EQ(widgets.face->color, blocked ? engine::Color::Gray() : engine::Color::Green());
    }
}

// A refresh that asks what the last one asked writes the texts it made then; after each of these changes the
// item must read as one made afresh with the change.
TEST(ShopItemModel, ARefreshAfterAChangeReadsAsAFreshItem) {
    const struct {
        const char* name;
        void (*change)(game::BaseShopItemModel&);
    } cases[] = {
        {"renamed", [](game::BaseShopItemModel& item) { item.SetDescription("Pace"); }},
        {"selling another upgrade", [](game::BaseShopItemModel& item) { item.SetModelType(ModifiersEnum::Capacity); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::ShopFixture f;
        gametest::ItemWidgets widgets;
        gametest::ItemWidgets freshWidgets;
        game::BaseShopItemModel& item = f.MakeItem<game::BaseShopItemModel>(ModifiersEnum::Speed, widgets);
        game::BaseShopItemModel& fresh = f.MakeItem<game::BaseShopItemModel>(ModifiersEnum::Speed, freshWidgets);
        f.scene.Start();
        // This first refresh leaves item with the texts of the unchanged upgrade, which the second
        // must replace; fresh gets its first refresh only after the change.
        item.UpdateInfo(f.Data());
        c.change(item);
        c.change(fresh);
        item.UpdateInfo(f.Data());
        fresh.UpdateInfo(f.Data());
        EXPECT_EQ(widgets.description->text, freshWidgets.description->text);
        EXPECT_EQ(widgets.level->text, freshWidgets.level->text);
        EXPECT_EQ(widgets.cost->text, freshWidgets.cost->text);
        // Guards against a change that does nothing: both items would then still agree on the old
        // text and the comparisons above would pass.
        EXPECT_NE(widgets.description->text, "Speed from 15.5 to 16");
    }
}

TEST(ShopItemModel, ALevelWithoutExtraPricesHidesTheExtraAreaAndAsksOnlySoft) {
    // SpeedTable has rows for type 3 only, so Capacity finds no extra price although three slots
    // are ready. Its Soft cost at level 1 is 25, and a balance of exactly 25 is enough.
    MainShopRig rig(3, ModifiersEnum::Capacity);
    rig.Give(CurrencyEnum::Soft, 25);
    rig.Open();
    EXPECT_TRUE(rig.shop.IsOpen());
    EXPECT_FALSE(rig.widgets.extraPanel->ActiveSelf());
    EXPECT_TRUE(SamePrices(rig.item.Prices(), {{CurrencyEnum::Soft, 25}}));
    EXPECT_FALSE(rig.item.IsBlocked());
}

TEST(ShopItemModel, ExtraPricesFillTheSlotsInTableOrderAndTheSurplusIsNeitherShownNorAsked) {
    MainShopRig rig(2);
    rig.Give(CurrencyEnum::Soft, 1000);
    rig.Open();
    EXPECT_TRUE(rig.widgets.extraPanel->ActiveSelf());
    ASSERT_EQ(rig.widgets.slots.size(), 2u);
    EXPECT_EQ(rig.widgets.slots[0].PriceText->text, "3");
    EXPECT_EQ(rig.widgets.slots[0].PriceImage->sprite, "shell_purple");
    EXPECT_EQ(rig.widgets.slots[1].PriceText->text, "2");
    EXPECT_EQ(rig.widgets.slots[1].PriceImage->sprite, "shell_green");
    // White 1, in the second row of the level, finds no free slot.
    EXPECT_TRUE(SamePrices(rig.item.Prices(),
                           {{CurrencyEnum::Extra_Purple, 3}, {CurrencyEnum::Extra_Green, 2}, {CurrencyEnum::Soft, 24}}));
    EXPECT_TRUE(rig.item.IsBlocked()) << "the extra prices are not affordable";

    rig.Give(CurrencyEnum::Extra_Purple, 3);
    rig.Open();
    EXPECT_TRUE(rig.item.IsBlocked()) << "Green is still short";
    rig.Give(CurrencyEnum::Extra_Green, 2);
    rig.Open();
    // No White has been given, yet the item is free to buy: a price that found no slot does not
    // block it either.
    EXPECT_FALSE(rig.item.IsBlocked());
}

TEST(ShopItemModel, TwoRowsOfTheSameLevelFillConsecutiveSlots) {
    MainShopRig rig(3);
    rig.Open();
    EXPECT_TRUE(SamePrices(rig.item.Prices(), {{CurrencyEnum::Extra_Purple, 3},
                                               {CurrencyEnum::Extra_Green, 2},
                                               {CurrencyEnum::Extra_White, 1},
                                               {CurrencyEnum::Soft, 24}}));
    EXPECT_EQ(rig.widgets.slots[2].PriceImage->sprite, "shell_white");
}

TEST(ShopItemModel, ABoughtLevelRedrawsTheShopBeforeAnyoneHearsOfIt) {
    MainShopRig rig(3);
    rig.Give(CurrencyEnum::Soft, 100);
    rig.Give(CurrencyEnum::Extra_Purple, 10);
    rig.Give(CurrencyEnum::Extra_Green, 10);
    rig.Give(CurrencyEnum::Extra_White, 10);
    rig.Open();
    std::vector<std::string> levelsSeen;
    // Subscribed after Open(), so only what the purchase announces is collected. The listeners
    // copy the level text at the moment they are called; a shop redrawn after the announcement
    // would still read Level 1 here.
    rig.stats.StatsUpdatedAction.Add([&](const game::PlayerStatsData&) { levelsSeen.push_back(rig.widgets.level->text); });
    rig.stats.CurrencyUpdatedAction.Add([&](const game::PlayerStatsData&) { levelsSeen.push_back(rig.widgets.level->text); });
    ASSERT_TRUE(rig.widgets.buy->Click());

    EXPECT_EQ(levelsSeen, (std::vector<std::string>{"Level 2", "Level 2"}));
    EXPECT_EQ(rig.Level(ModifiersEnum::Speed), 2);
    // What is left is the gift less the level 1 price: Soft 100 - 24 = 76, Purple 10 - 3 = 7,
    // White 10 - 1 = 9.
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 76u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Extra_Purple), 7u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Extra_White), 9u);
    EXPECT_EQ(rig.widgets.cost->text, "28") << "the price of the new level";
    EXPECT_FALSE(rig.widgets.slots[1].Parent->ActiveSelf()) << "level 2 asks one extra price";
    // The first eight characters hold four one-digit levels, each with its comma. Speed is type 3
    // counted from 0, so its new level is the fourth number.
    EXPECT_EQ(rig.store.GetString("MODIFIERS_KEY", "").substr(0, 8), "1,1,1,2,") << "the purchase is saved";
}

TEST(ShopItemModel, APressOnABlockedItemAsksAndNothingChanges) {
    MainShopRig rig(3);
    rig.Give(CurrencyEnum::Soft, 23);
    rig.Open();
    ASSERT_TRUE(rig.item.IsBlocked());
    int requests = 0;
    rig.shop.TryToPurchaseAction.Add([&](ModifiersEnum, const PriceList&) { ++requests; });
    int announcements = 0;
    rig.stats.StatsUpdatedAction.Add([&](const game::PlayerStatsData&) { ++announcements; });
    // A blocked item still takes the press and raises the request; the refusal shows in what
    // follows, with no stats announced, the level at 1 and all 23 Soft kept.
    ASSERT_TRUE(rig.widgets.buy->Click());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(rig.Level(ModifiersEnum::Speed), 1);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 23u);
}

TEST(ShopItemModel, ACurrencyWithoutAnIconWarnsAndLeavesTheSlotBlank) {
    testsupport::CapturedLog log;
    MainShopRig rig(3, ModifiersEnum::Speed, R"([{"type": 3, "lvls": [{"lvl": 1, "currencies": [{"type": 10, "count": 1}]}]}])");
    rig.Open();
    EXPECT_EQ(rig.widgets.slots[0].PriceImage->sprite, "");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "no icon for currency 10"), 1);
}

TEST(BaseShopUIController, EitherCloseButtonClosesTheScreen) {
    MainShopRig rig(0);
    // Each pass opens the shop again because the one before closed it; the assertion on IsOpen()
    // keeps a shop that never opened from passing as closed.
    for (engine::Button* button : {&rig.cross, &rig.close}) {
        rig.Open();
        ASSERT_TRUE(rig.shop.IsOpen());
        ASSERT_TRUE(button->Click());
        EXPECT_FALSE(rig.shop.IsOpen());
    }
}

} // namespace
