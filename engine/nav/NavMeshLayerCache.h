#pragma once

#include "engine/nav/NavMeshBuildSettings.h"

#include <vector>

namespace engine {

class NavMeshGeometry;

/// The tile layers Recast voxelised from a geometry, kept for the next build of the same geometry with the same
/// settings in this process (internal to engine/nav). A world is built many times over (every test, every
/// balancing run, every benchmark) and voxelising is most of a build; what is kept are the very bytes it gave,
/// so the tiles built from them are the same. Safe to use from several threads at once.
class NavMeshLayerCache {
public:
    /// The layer data of each tile (tile cache layers, as built), tiles in the order of the build.
    using TileLayers = std::vector<std::vector<std::vector<unsigned char>>>;

    /// Copies into `layers` what was kept for exactly this geometry and these settings (bit for bit); false,
    /// leaving `layers` alone, when nothing was.
    static bool Find(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, TileLayers& layers);
    /// Keeps `layers` for this geometry and these settings; beyond a few geometries the one used longest ago goes.
    static void Keep(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, TileLayers layers);
};

} // namespace engine
