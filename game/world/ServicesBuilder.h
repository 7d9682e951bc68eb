#pragma once

#include "game/world/World.h"

namespace engine {
class Scene;
}

namespace game {

struct WorldServices;

/// The game's doors to its outside services: the advert manager, the remote configuration, the
/// analytics manager and the attribution, social and standard-event connectors, wired to the
/// services given (absent ones leave their door idle). Call right after the progress managers.
void BuildServices(engine::Scene& scene, const WorldServices& services, World& world);

} // namespace game
