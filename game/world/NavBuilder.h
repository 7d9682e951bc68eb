#pragma once

#include "game/world/ContentRecords.h"

namespace engine {
class Scene;
}

namespace game {

/// The navigation mesh of the sea, for the boats that travel it: the floor inside the world's
/// edge, with every wall's collider carving it while the wall stands. Call once the walls exist.
void BuildNavigation(engine::Scene& scene, const GameContent& content);

} // namespace game
