#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

class FishHelthbarPoolManager;

/// Creates every fish group of the layout (its centre, fish manager and fish) and the big fish,
/// recording them in `world`. Fish of a group are numbered in spawn order.
void BuildFish(engine::Scene& scene, const GameContent& content, FishHelthbarPoolManager& healthBars, World& world);

} // namespace game
