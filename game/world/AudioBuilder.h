#pragma once

#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

/// The sound objects: background music, sonar, hold-full and reward sources, the six bubble sounds
/// and the delivery sounds, under the audio manager; and the sounds of the world's other moments
/// (claws, bites, death, level-ups, purchases, coins, buttons), wired to what raises them.
void BuildAudio(engine::Scene& scene, const World& world);

} // namespace game
