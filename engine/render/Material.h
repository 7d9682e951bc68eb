#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A sideways wave drawn through a mesh along its forward axis (+z), nothing at the middle and
/// growing towards the back end: a swimming tail's swing. Zero amplitude draws the mesh as built.
struct Sway {
    float amplitude = 0.0f;    ///< sideways reach at half an object unit behind the middle, object units
    float phaseRadians = 0.0f; ///< where in its swing the wave is; advance it to animate
    float wavesPerUnit = 0.8f; ///< wave length along the mesh: waves per object unit
};

/// The look of one renderer: a tint, a glow and a sway. Each renderer owns its material, so
/// tinting one object leaves the others alone.
struct Material {
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f}; ///< linear RGBA in [0, 1]
    /// Share of the colour shown as it is, whatever the light and the water's tint: 0 is lit like
    /// everything else, 1 shines on its own (a lamp). Fog still covers it with distance.
    float glow = 0.0f;
    Sway sway;
};

} // namespace engine
