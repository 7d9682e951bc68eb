#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// The sea floor, the solid edge of the world around it and the base station (its look, trigger
/// volume, animation and controller). The station's link to the player's hold is set later.
void BuildSea(engine::Scene& scene, const GameContent& content, World& world);

/// Half the side of the square, centred on the origin, where the submarine's centre can be: the
/// floor inside its edge walls, less the hull's radius.
float ReachableHalfSide(const WorldLayoutContent& layout);

} // namespace game
