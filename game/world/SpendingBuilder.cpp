#include "game/world/SpendingBuilder.h"

#include "game/managers/StatsManager.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/MainShopUIController.h"
#include "game/world/UpgradeShopsBuilder.h"

namespace game {

void BuildSpending(engine::Scene& scene, const GameContent& content, World& world) {
    BuildUpgradeShops(scene, content, world);
    world.stats->SetShopUIControllers({world.spending.mainShop, world.spending.boatsShop});
}

} // namespace game
