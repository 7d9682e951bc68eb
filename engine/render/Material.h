#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The look of one renderer: a tint. Each renderer owns its material, so tinting one object
/// leaves the others alone.
struct Material {
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f}; ///< linear RGBA in [0, 1]
};

} // namespace engine
