#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The underwater look of the 3D world: light from above, depth fog and a blue-green tint.
struct WorldLook {
    Vector3 lightDirection{0.25f, -1.0f, 0.35f}; ///< towards which the light shines (normalised when drawn)
    Vector3 lightColour{1.0f, 0.97f, 0.9f};
    Vector3 ambientColour{0.28f, 0.38f, 0.45f};
    Vector3 tint{0.78f, 0.95f, 1.0f};            ///< multiplies every lit colour
    Vector3 shallowWater{0.10f, 0.45f, 0.62f};   ///< fog and clear colour at the surface
    Vector3 deepWater{0.02f, 0.12f, 0.24f};      ///< fog colour far below
    float surfaceHeight = 20.0f;   ///< world y where the water is shallowest
    float deepHeight = -60.0f;     ///< world y where it is deepest
    float fogDensity = 0.012f;     ///< per world unit of view distance (exponential squared)
};

} // namespace engine
