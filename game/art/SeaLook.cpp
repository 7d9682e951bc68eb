/*
 * Fills one WorldLook with the sea's fixed light, tint, water, fog and caustic values and returns
 * it.
 */
#include "game/art/SeaLook.h"

namespace game::art {

engine::WorldLook SeaLook() {
    engine::WorldLook look;
    look.lightDirection = {0.25f, -1.0f, 0.35f};
    look.lightColour = {1.0f, 0.97f, 0.9f};
    look.ambientColour = {0.28f, 0.38f, 0.45f};
    look.tint = {0.78f, 0.95f, 1.0f};
    look.shallowWater = {0.10f, 0.45f, 0.62f};
    look.deepWater = {0.02f, 0.12f, 0.24f};
    // The shallow and deep heights lie 80 units apart, with 0 between them.
    look.surfaceHeight = 20.0f;
    look.deepHeight = -60.0f;
    look.fogDensity = 0.012f;
    look.causticStrength = 0.32f;
    look.causticsPerUnit = 0.11f;
    look.causticSpeed = 0.35f;
    return look;
}

} // namespace game::art
