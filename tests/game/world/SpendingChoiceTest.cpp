#include "game/world/SpendingChoice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/utils/UpgradesCalculator.h"

#include <gtest/gtest.h>

namespace {

using game::ModifiersEnum;
using game::SpendingStrategy;

// Items of a shop priced at the record's levels: Speed 24, Catching_Rods 200, Delivers 1000,
// Catchers 400 Soft at level 1.
struct Shop {
    engine::Scene scene;
    game::PlayerStatsData data;
    std::vector<game::BaseShopItemModel*> items;

    Shop() {
        for (ModifiersEnum kind : {ModifiersEnum::Speed, ModifiersEnum::Catching_Rods, ModifiersEnum::Delivers,
                                   ModifiersEnum::Catchers}) {
            auto& item = scene.CreateGameObject("item").AddComponent<game::BaseShopItemModel>();
            item.SetModelType(kind);
            items.push_back(&item);
        }
    }

    // Every item priced for the record; those of `affordable` kinds marked affordable.
    std::vector<game::SpendingOffer> Offers(const std::vector<ModifiersEnum>& affordable) {
        std::vector<game::SpendingOffer> offers;
        for (game::BaseShopItemModel* item : items) {
            item->UpdateInfo(data);
            offers.push_back({item, std::find(affordable.begin(), affordable.end(), item->ModelType()) != affordable.end()});
        }
        return offers;
    }
};

ModifiersEnum KindOf(const game::BaseShopItemModel* item) {
    return item != nullptr ? item->ModelType() : ModifiersEnum::Empty;
}

TEST(SpendingChoice, EachStrategyChoosesItsOwnWay) {
    Shop shop;
    const game::IncomeRate income{100.0};
    const std::vector<ModifiersEnum> all{ModifiersEnum::Speed, ModifiersEnum::Catching_Rods, ModifiersEnum::Delivers,
                                         ModifiersEnum::Catchers};
    const struct {
        SpendingStrategy strategy;
        std::vector<ModifiersEnum> affordable;
        ModifiersEnum chosen;
    } cases[] = {
        {SpendingStrategy::Cheapest, {ModifiersEnum::Catching_Rods, ModifiersEnum::Catchers}, ModifiersEnum::Catching_Rods},
        {SpendingStrategy::Cheapest, {}, ModifiersEnum::Empty},
        // Idle play passes over the cheaper player upgrades for the cheapest helper.
        {SpendingStrategy::Idle, all, ModifiersEnum::Catchers},
        {SpendingStrategy::Idle, {ModifiersEnum::Speed, ModifiersEnum::Catching_Rods}, ModifiersEnum::Empty},
        {SpendingStrategy::None, all, ModifiersEnum::Empty},
        // A second claw doubles what is held at once: worth far more a Soft than a little speed.
        {SpendingStrategy::Payback, all, ModifiersEnum::Catching_Rods},
        // Payback saves for its choice instead of buying the next best.
        {SpendingStrategy::Payback, {ModifiersEnum::Speed}, ModifiersEnum::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << game::ToString(c.strategy) << " with " << c.affordable.size() << " affordable");
        const std::vector<game::SpendingOffer> offers = shop.Offers(c.affordable);
        EXPECT_EQ(KindOf(game::ChoosePurchase(c.strategy, offers, shop.data, income)), c.chosen);
    }
}

TEST(SpendingChoice, IncomeGainsFollowTheUpgradesEffect) {
    game::PlayerStatsData data;
    const game::IncomeRate income{600.0};
    // Helper boats are worth nothing more while there are none to speed up; farms pay their own rate.
    EXPECT_DOUBLE_EQ(game::IncomeGainPerMinute(ModifiersEnum::Catchers_Catching_Speed, data, income), 0.0);
    EXPECT_GT(game::IncomeGainPerMinute(ModifiersEnum::Catchers, data, income), 0.0);
    // The first income level makes 17 a minute, which a storage of 10 collected every 5 minutes caps at 2.
    EXPECT_DOUBLE_EQ(game::IncomeGainPerMinute(ModifiersEnum::Farm_1_Income, data, income), 2.0);
    EXPECT_DOUBLE_EQ(game::IncomeGainPerMinute(ModifiersEnum::Farm_1_Capacity, data, income), 0.0);
    // A bonus is weighed against the whole effect it adds to, not against itself.
    data.ModifiersData()[static_cast<int32_t>(ModifiersEnum::Extra_Speed)] = 1;
    data.SetBoatLevel(1);
    const double extra = game::IncomeGainPerMinute(ModifiersEnum::Extra_Speed, data, income);
    EXPECT_GT(extra, 0.0);
    EXPECT_LT(extra, income.softPerMinute * 0.05);
}

} // namespace
