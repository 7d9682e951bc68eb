#pragma once

#include "game/world/ContentRecords.h"

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace game {

/// How the base station looks under `station`: the home base itself, bigger than the submarine
/// and below its swimming height, a flashing beacon on its mast with a shaft of light above it,
/// and its name on a sign over it.
void BuildStationLook(engine::Scene& scene, engine::Transform& station, const WorldLayoutContent& layout);

} // namespace game
