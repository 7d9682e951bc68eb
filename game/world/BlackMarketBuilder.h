#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// The black market, when the sea has one: its station in the sea (model, trigger volume,
/// animator) and its screen of extra upgrades and the boat upgrade, from black-market.json.
/// Fills world.spending.
void BuildBlackMarket(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
