#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// Everything currencies are spent on: the shop screens, and the stats manager wired to their
/// buy requests. Needs the main HUD (BuildMainHud) and the stats manager; fills world.spending.
void BuildSpending(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
