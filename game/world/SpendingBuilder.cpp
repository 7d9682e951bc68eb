/*
 * Builds the income tracker and the shops into world.spending first, then hands the finished farm
 * panels and upgrade shops to the stats manager, so world.stats must be set before the call.
 */
#include "game/world/SpendingBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/managers/IncomeRateTracker.h"
#include "game/managers/StatsManager.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/MainShopUIController.h"
#include "game/world/BlackMarketBuilder.h"
#include "game/world/ExchangeShopBuilder.h"
#include "game/world/FarmBuilder.h"
#include "game/world/UpgradeShopsBuilder.h"

namespace game {

void BuildSpending(engine::Scene& scene, const GameContent& content, World& world) {
    world.spending.income = &scene.CreateGameObject("Income tracker").AddComponent<IncomeRateTracker>();
    BuildUpgradeShops(scene, content, world);
    BuildBlackMarket(scene, content, world);
    BuildFarms(scene, content, world);
    BuildExchangeShop(scene, content, world);
    world.stats->SetFarmUIControllers(world.spending.farmPanels);
    std::vector<BaseShopUIController*> shops{world.spending.mainShop, world.spending.boatsShop};
    // A null black market stays out of the list, giving two shops instead of three, while
    // SetBlackMarket below is still called with the null.
    if (world.spending.blackMarket != nullptr) shops.push_back(world.spending.blackMarket);
    world.stats->SetShopUIControllers(std::move(shops));
    world.stats->SetBlackMarket(world.spending.blackMarket);
}

} // namespace game
