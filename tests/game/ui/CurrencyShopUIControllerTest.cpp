/*
 * Tests the shop that exchanges Hard currency for Soft, for Secondary_Big or for levels of the
 * experience bonus. Pressing an offer's button leads to the controller, which pays out only if the
 * Hard balance covers the price; the offers then update their texts and colours. Amounts for the
 * two currency offers depend on the account level, and the tests take them from UpgradesCalculator
 * instead of fixing numbers. The saved bonus level starts at 1, one above the number of levels
 * bought, so 11 stands for the full ten.
 */
#include "game/ui/CurrencyShopUIController.h"

#include "game/ui/CurrencyShopItemModel.h"
#include "game/utils/UpgradesCalculator.h"
#include "tests/game/ui/ShopFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;
using game::OpenTypeEnum;

/// An offer's button, its face and texts.
struct OfferWidgets {
    // These are pointers because the widgets do not exist yet when the struct is made; they stay
    // null until Offer has built them.
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* price = nullptr;
    engine::Text* description = nullptr;
    engine::Text* level = nullptr;
};

// Handed to every offer through SetButtonLook. The tests tell whether an offer can be paid by
// comparing its face with these two colours.
const engine::Color Payable(0.5f, 0.3f, 0.7f, 1.0f);
const engine::Color Blocked(0.4f, 0.4f, 0.4f, 1.0f);

/// The exchange shop with a Soft offer, a Secondary offer and the experience bonus, opened by
/// nothing (the tests press the offers directly), on a record whose saved bonus level is given.
struct ExchangeRig : gametest::ShopFixture {
    engine::Canvas& canvas = Widget<engine::Canvas>(screen, "exchange");
    game::CurrencyShopUIController& shop = canvas.gameObject().AddComponent<game::CurrencyShopUIController>();
    // Must stay above the offers: Offer writes the new widgets into these during initialisation,
    // and a later declaration would set the pointers back to null.
    OfferWidgets soft, secondary, bonus;
    game::CurrencyShopItemModel& softOffer = Offer(soft, OpenTypeEnum::Soft);
    game::CurrencyShopItemModel& secondaryOffer = Offer(secondary, OpenTypeEnum::Secondary_Big);
    game::CurrencyShopItemModel& bonusOffer = Offer(bonus, OpenTypeEnum::ExpBonus, ModifiersEnum::Bonus_Exp_Income);

    explicit ExchangeRig(int32_t bonusLevel = 1, int32_t accountLevel = 0) {
        // Saved values other than the defaults go into the store before scene.Start, so that the
        // record and the offers are set up with them.
        if (bonusLevel != 1) {
            std::string levels;
            // The levels are saved as one list of 30 entries, each followed by a comma. Entry 22,
            // counted from 0, is read back as Bonus_Exp_Income: a bonusLevel of 11 gives 22 ones,
            // then 11, then 7 ones.
            for (int kind = 0; kind < 30; ++kind) levels += std::to_string(kind == 22 ? bonusLevel : 1) + ",";
            store.SetString("MODIFIERS_KEY", levels);
        }
        if (accountLevel != 0) store.SetInt("ACCOUNT_LEVEL_KEY", accountLevel);
        shop.SetCanvas(&canvas);
        shop.SetModels({&softOffer, &secondaryOffer, &bonusOffer});
        scene.Start();
    }

    // Builds an offer priced in Hard under the shop's canvas and leaves its widgets in the given
    // struct for the test to press and read. Only the ExpBonus reward names a modifier; the
    // currency offers keep Empty.
    game::CurrencyShopItemModel& Offer(OfferWidgets& widgets, OpenTypeEnum reward,
                                       ModifiersEnum bonusType = ModifiersEnum::Empty) {
        engine::GameObject& root = scene.CreateGameObject("offer", &canvas.transform());
        widgets.button = &Widget<engine::Button>(root, "button");
        widgets.face = &widgets.button->gameObject().AddComponent<engine::Image>();
        widgets.price = &Widget<engine::Text>(root, "price");
        widgets.description = &Widget<engine::Text>(root, "description");
        widgets.level = &Widget<engine::Text>(root, "level");
        auto& offer = root.AddComponent<game::CurrencyShopItemModel>();
        offer.SetMainButton(widgets.button);
        offer.SetTexts(widgets.price, widgets.description, widgets.level);
        offer.SetButtonLook(widgets.face, Payable, Blocked);
        // Serves as the start of the bonus text: it reads "Exp 0% (10%)" while levels remain and
        // plain "Exp" when the bonus is complete.
        offer.SetDescription("Exp");
        offer.SetOffer(OpenTypeEnum::Hard, reward, bonusType);
        return offer;
    }
};

TEST(CurrencyShopUIController, AHardBalanceEqualToThePriceConvertsAndSecondaryOffersCreditSecondaryBig) {
    ExchangeRig rig;
    const game::PriceAmount softOffer = game::UpgradesCalculator::GetMoneyAndPearls(OpenTypeEnum::Soft, 0);
    const game::PriceAmount secondaryOffer = game::UpgradesCalculator::GetMoneyAndPearls(OpenTypeEnum::Secondary_Big, 0);
    // Both prices less 1, so the first purchase leaves the balance exactly one Hard short of the
    // second.
    rig.Give(CurrencyEnum::Hard, static_cast<int32_t>(softOffer.price + secondaryOffer.price - 1));
    ASSERT_TRUE(rig.soft.button->Click());
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), softOffer.amount);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Hard), secondaryOffer.price - 1);
    // The click returns true although the purchase is refused: the button does take the press, and
    // the refusal shows only in the balances.
    ASSERT_TRUE(rig.secondary.button->Click());
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Big), 0u) << "one Hard short: nothing changes";
    // Now the balance equals the price, which has to be enough, and the purchase brings it down to
    // 0.
    rig.Give(CurrencyEnum::Hard, 1);
    ASSERT_TRUE(rig.secondary.button->Click());
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Big), secondaryOffer.amount);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Small), 0u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Hard), 0u);
}

TEST(CurrencyShopUIController, OffersFollowTheAccountLevelAtTheNextAnnouncement) {
    ExchangeRig rig(1, 4);
    const game::PriceAmount before = game::UpgradesCalculator::GetMoneyAndPearls(OpenTypeEnum::Soft, 4);
    EXPECT_EQ(rig.softOffer.RewardCount, before.amount);
    EXPECT_EQ(rig.soft.price->text, "25");
    // Adding the full experience of the level takes the account from 4 to 5. The offer must pick
    // up the new amount from that change, without a press.
    rig.stats.AddExp(rig.Data().MaxExp());
    const game::PriceAmount after = game::UpgradesCalculator::GetMoneyAndPearls(OpenTypeEnum::Soft, 5);
    // Guards the check below: if both levels gave the same amount, it would pass even without an
    // update.
    ASSERT_NE(after.amount, before.amount);
    EXPECT_EQ(rig.softOffer.RewardCount, after.amount);
}

TEST(CurrencyShopUIController, ABonusCountsItsLevelsToTenThenReadsMaxLevel) {
    // Saved level 1 counts as 0 of 10 bought. The text gives the present bonus, 0%, and in
    // brackets the 10% that the next level would bring.
    ExchangeRig fresh;
    EXPECT_EQ(fresh.bonus.level->text, "Level 0/10");
    EXPECT_EQ(fresh.bonus.description->text, "Exp 0% (10%)");
    EXPECT_EQ(fresh.bonus.price->text, "x100");
    fresh.Give(CurrencyEnum::Hard, 100);
    ASSERT_TRUE(fresh.bonus.button->Click());
    EXPECT_EQ(fresh.Level(ModifiersEnum::Bonus_Exp_Income), 2);
    EXPECT_EQ(fresh.Balance(CurrencyEnum::Hard), 0u);
    EXPECT_EQ(fresh.bonus.level->text, "Level 1/10");

    // Saved level 11 means ten levels bought, the limit. The count and the price give way to fixed
    // texts, and the button no longer takes presses.
    ExchangeRig full(11);
    EXPECT_EQ(full.bonus.level->text, "Max level");
    EXPECT_EQ(full.bonus.description->text, "Exp");
    EXPECT_EQ(full.bonus.price->text, "x---");
    EXPECT_FALSE(full.bonus.button->interactable);
    full.Give(CurrencyEnum::Hard, 1000);
    full.bonusOffer.OnMainButtonClick(); // even a press that got through is ignored
    EXPECT_EQ(full.Level(ModifiersEnum::Bonus_Exp_Income), 11);
}

TEST(CurrencyShopUIController, AnOfferOfNoKnownKindIsReported) {
    testsupport::CapturedLog log;
    ExchangeRig rig;
    // Two separate errors are expected: the first by the time the balance has changed, the second
    // when the offer is passed to the controller, which must also leave the one Hard unspent.
    rig.softOffer.SetOffer(OpenTypeEnum::Hard, OpenTypeEnum::None);
    rig.Give(CurrencyEnum::Hard, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "No such type"), 1);
    rig.shop.OnShopButtonClicked(rig.softOffer);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Error currency shop item"), 1);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Hard), 1u);
}

} // namespace

// Stands outside the unnamed namespace but can still use the rig, the colours and CurrencyEnum,
// since names from an unnamed namespace are visible in the rest of the file.
TEST(CurrencyShopUIController, AnOfferShowsGreyUntilTheBalanceCoversItsPriceAndOnceItsBonusIsComplete) {
    ExchangeRig rig;
    EXPECT_EQ(rig.soft.face->color, Blocked);
    EXPECT_EQ(rig.bonus.face->color, Blocked);
    rig.Give(CurrencyEnum::Hard, static_cast<int32_t>(rig.softOffer.PriceCount));
    EXPECT_EQ(rig.soft.face->color, Payable) << "the exact price is enough";
    EXPECT_EQ(rig.bonus.face->color, Blocked) << "the bonus costs more";
    ASSERT_TRUE(rig.soft.button->Click());
    EXPECT_EQ(rig.soft.face->color, Blocked) << "spent";

    ExchangeRig full(11);
    // One balance, two results: 1000 Hard pays for the Soft offer, while the completed bonus stays
    // grey because there is no level left to buy.
    full.Give(CurrencyEnum::Hard, 1000);
    EXPECT_EQ(full.soft.face->color, Payable);
    EXPECT_EQ(full.bonus.face->color, Blocked);
}
