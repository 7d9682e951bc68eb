#pragma once

#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// A soft shadow on the sea floor under the submarine and every fish of `world`. Build it once
/// the sea, the submarine and the fish are built.
void BuildShadows(engine::Scene& scene, const World& world);

} // namespace game
