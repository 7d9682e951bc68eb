#pragma once

#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// The life of the water round the player: specks drifting in the water wherever the submarine
/// goes. Build it after the submarine.
void BuildAmbience(engine::Scene& scene, const World& world);

} // namespace game
