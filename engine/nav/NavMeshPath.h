#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

/// Whether a computed path reaches its target.
enum class NavMeshPathStatus {
    PathComplete, ///< ends at the target
    PathPartial,  ///< ends at the reachable mesh point closest to the target
    PathInvalid,  ///< no path: the start or the target is not near the mesh, or there is no mesh
};

/// A path over the navigation mesh: the corners to walk through, from the start to the end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    /// Empties the corners and marks the path invalid.
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

} // namespace engine
