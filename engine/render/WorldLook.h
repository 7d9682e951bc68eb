#pragma once

#include "engine/core/Math.h"

namespace engine {

/// How the 3D world is lit and fogged: one light from above, an ambient term, a tint over every
/// lit colour, and fog whose colour grades with height from `shallowWater` at `surfaceHeight` to
/// `deepWater` at `deepHeight`. Behind everything the view fades from `shallowWater` looking up to
/// `deepWater` looking down. The defaults are plain daylight without fog; a game sets its own.
struct WorldLook {
    Vector3 lightDirection{0.25f, -1.0f, 0.35f}; ///< towards which the light shines (normalised when drawn)
    Vector3 lightColour{1.0f, 1.0f, 1.0f};
    Vector3 ambientColour{0.3f, 0.3f, 0.3f};
    Vector3 tint{1.0f, 1.0f, 1.0f};          ///< multiplies every lit colour
    Vector3 shallowWater{0.6f, 0.7f, 0.8f};  ///< fog and clear colour at the top
    Vector3 deepWater{0.6f, 0.7f, 0.8f};     ///< fog colour far below
    float surfaceHeight = 20.0f;             ///< world y where the fog is `shallowWater`
    float deepHeight = -60.0f;               ///< world y where it is `deepWater`
    float fogDensity = 0.0f;                 ///< per world unit of view distance (exponential squared)
    /// Caustics: bright, slowly moving webs of light on surfaces facing up, as light through waves
    /// makes them. 0 draws none.
    float causticStrength = 0.0f;
    float causticsPerUnit = 0.1f;     ///< cells of the web per world unit
    float causticSpeed = 0.5f;        ///< how fast the web moves, roughly cells a second
};

} // namespace engine
