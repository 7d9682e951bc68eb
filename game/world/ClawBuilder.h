#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

namespace game {

class ClawsPoolManager;

/// The claw pool with `count` claws made in advance (switched off) and a template for more.
ClawsPoolManager& BuildClawPool(engine::Scene& scene, int32_t count);

} // namespace game
