#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshGeometry;

/// The Recast build and the Detour tile cache behind NavMeshSystem (internal to engine/nav): builds the
/// tiles from geometry, carves and uncarves obstacle boxes, and owns the mesh and its query object.
class NavMeshTileCache {
public:
    /// A carving box in world units: centre, half extents, turn about +y in radians.
    struct ObstacleBox {
        Vector3 center{0.0f};
        Vector3 halfExtents{0.5f};
        float yawRadians = 0.0f;
    };

    NavMeshTileCache();
    ~NavMeshTileCache();
    NavMeshTileCache(const NavMeshTileCache&) = delete;
    NavMeshTileCache& operator=(const NavMeshTileCache&) = delete;

    /// Builds every tile from `geometry`; `settings` must have been checked. False (with a warning) on failure.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    /// Requests carving of `box`, widened by the agent radius and cut into pieces of at most half a tile;
    /// appends the pieces' ids to `pieces`. False (with a warning) when the obstacle pool is full.
    bool AddObstacle(const ObstacleBox& box, std::vector<uint32_t>& pieces);
    /// Requests removal of pieces returned by AddObstacle.
    void RemoveObstacle(const std::vector<uint32_t>& pieces);
    /// Rebuilds every tile touched by the requests so far. Returns true when any tile was rebuilt.
    bool Flush();

    dtNavMesh& navMesh() const;
    dtNavMeshQuery& query() const;
    const NavMeshBuildSettings& settings() const { return _settings; }

private:
    struct Impl;

    // The tile cache takes a bounded number of requests and rebuilds a bounded number of tiles at a time;
    // requests are therefore drained in small batches.
    void CountRequest();
    bool Drain();

    NavMeshBuildSettings _settings;
    std::unique_ptr<Impl> _impl;
    int _requestsSinceDrain = 0;
    bool _changedSinceFlush = false;
};

} // namespace engine
