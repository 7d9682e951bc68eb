#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// The helper boats of the sea: the cargo runners' pool at the base station, wired to the player's
/// hold and the advert timings. Needs the station, the submarine, the remote configuration and the
/// navigation mesh.
void BuildHelpers(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
