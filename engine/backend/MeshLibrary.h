#pragma once

#include "engine/backend/MeshData.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The game's meshes, built by code and found by name. Each fits about a unit box around its
/// origin, faces +z and stands on +y; objects scale them. Names:
///   "submarine" (hull, conning tower, propeller), "boat" (helper boat), "fish_small",
///   "fish_long", "fish_flat", "fish_big", "fish_spiky", "claw", "station", "wall", "rock",
///   "floor" (relief over the unit square, from the seed), "ring" (catching ring, flat in xz,
///   radius 0.5), "sphere" (radius 0.5), "box" and "cube" (unit cube), "cylinder", "cone",
///   "plane" (flat unit square in xz), "farm", "market".
class MeshLibrary {
public:
    /// Builds every mesh; `floorSeed` shapes the sea floor's relief.
    explicit MeshLibrary(uint32_t floorSeed = 1);

    /// The mesh called `name`, or null when there is none.
    const MeshData* Find(std::string_view name) const;
    /// Every name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, MeshData, std::less<>> _meshes;
};

} // namespace engine
