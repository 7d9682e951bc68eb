#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Canvas;
class Scene;
} // namespace engine

namespace game {

/// The main HUD on `canvas`: the top bar with the account level, the experience bar and the
/// currency row, the extra-currency panel and its toggle, the upgrades-shop and currency-shop
/// buttons, the level-up notice, and the developer button (built hidden). Fills world.spending.
void BuildMainHud(engine::Scene& scene, engine::Canvas& canvas, const GameContent& content, World& world);

} // namespace game
