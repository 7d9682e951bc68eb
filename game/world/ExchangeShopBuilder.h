#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// The currency exchange shop, opened from the HUD's currency-shop button: three Soft offers,
/// three Secondary_Big offers and the three bonuses, each for Hard. Needs the main HUD; fills
/// world.spending.
void BuildExchangeShop(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
