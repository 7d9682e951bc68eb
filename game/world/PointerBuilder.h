#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// The station pointer: an arrow over the submarine turning toward the base station, with the
/// distance read out above it; both vanish near the station. Needs the submarine and the station.
void BuildPointer(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
