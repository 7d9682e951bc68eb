#pragma once

#include "engine/render/WorldLook.h"

namespace game::art {

/// The sea's light and water: sunlight from above with caustics playing over the floor, a
/// blue-green tint, and fog that turns from the surface's blue to the deep's dark as it thickens
/// with distance.
engine::WorldLook SeaLook();

} // namespace game::art
