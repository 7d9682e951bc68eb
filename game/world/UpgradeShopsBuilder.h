#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// The main upgrade shop (one item per submarine upgrade, opened from the HUD's button) and the
/// boats shop of the catcher-boat station. Needs the main HUD; fills world.spending.
void BuildUpgradeShops(engine::Scene& scene, const GameContent& content, World& world);

} // namespace game
