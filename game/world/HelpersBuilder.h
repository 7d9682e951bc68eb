#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// The helper boats of the sea: the cargo runners' pool at the base station, wired to the player's
/// hold and the advert timings, and the catcher-boat station (when the sea has one) with its
/// fishing spots, its boats' pool and the boats shop it opens. Needs the station, the submarine, the
/// remote configuration, the navigation mesh and the shops.
void BuildHelpers(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
