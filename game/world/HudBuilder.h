#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Camera;
class Canvas;
class Scene;
} // namespace engine

namespace game {

/// The heads-up displays on `canvas`: the cargo display (fill bar, weight text, currency rows, full
/// warning, delivery coins flying to the Soft balance) and the health display. Needs the submarine
/// and the main HUD (BuildMainHud).
void BuildHud(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera, const GameContent& content,
              World& world);

} // namespace game
