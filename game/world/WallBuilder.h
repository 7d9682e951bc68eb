#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// The walls of the layout: each a solid collider, a body that sinks when it opens, a panel with
/// its opening level and its own camera, registered with the camera switch (one entry per wall
/// level) and recorded in `world`. Needs the submarine's camera switch.
void BuildWalls(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
