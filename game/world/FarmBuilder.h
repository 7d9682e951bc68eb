#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// The farms of the sea: each with its model, the ring that fills as it stores, its trigger
/// volume and its panel of stored Soft, the collect button and its kind's two upgrades.
/// Fills world.spending.
void BuildFarms(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
