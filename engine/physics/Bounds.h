#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box in world units, given by its corners.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    /// The box of half size `extents` around `center`.
    static Bounds FromCenterExtents(Vector3 center, Vector3 extents) { return {center - extents, center + extents}; }

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Vector3 Extents() const { return (max - min) * 0.5f; }

    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        // Combined without short cuts: one branch for the answer instead of six hard-to-guess ones.
        return (min.x <= other.max.x) & (other.min.x <= max.x) & (min.y <= other.max.y) & (other.min.y <= max.y) &
               (min.z <= other.max.z) & (other.min.z <= max.z);
    }
    /// True when `point` is inside the box or on its surface.
    bool Contains(Vector3 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
               point.z <= max.z;
    }
};

} // namespace engine
