#pragma once

#include "game/world/World.h"

namespace engine {
class Canvas;
class PreferenceStore;
class Scene;
} // namespace engine

namespace game {

/// The player's settings (world.settings) kept in `store`, the settings panel (world.settingsUI)
/// and the gear button on the HUD's `canvas` that opens it. Build it once the joystick and the
/// screen layout are built.
void BuildSettings(engine::Scene& scene, engine::Canvas& canvas, engine::PreferenceStore* store, World& world);

} // namespace game
