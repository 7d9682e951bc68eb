#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Clock;
class PreferenceStore;
class Scene;
} // namespace engine

namespace game {

/// The rewards over the game: the Hard-reward notice and the adverts-not-ready banner at the top,
/// the daily gift on the device's `clock` with its time kept in `store`, and the rewarded-advert
/// offer with its panel. Needs the remote configuration and the advert manager.
void BuildRewards(engine::Scene& scene, const GameContent& content, const engine::Clock* clock,
                  engine::PreferenceStore* store, World& world);

} // namespace game
