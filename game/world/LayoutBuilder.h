#pragma once

#include "game/world/World.h"

namespace engine {
class Canvas;
class Scene;
} // namespace engine

namespace game {

/// The screen layout of `canvas` (world.layout): where the joystick, the hold and health displays
/// and the hold's words sit on a tall screen, as built, and on a wide one, where the joystick goes
/// to the steering hand's corner and the displays to the upper right, clear of the submarine.
/// Build it once the displays are built.
void BuildScreenLayout(engine::Scene& scene, engine::Canvas& canvas, World& world);

} // namespace game
