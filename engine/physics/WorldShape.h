#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

#include <cstdint>

namespace engine {

/// The two forms a collider takes in world space. A sphere is a capsule whose core segment has zero length.
enum class ShapeKind : uint8_t { Capsule, Box };

/// A collider's shape in world units, as the physics step tests it.
struct WorldShape {
    ShapeKind kind = ShapeKind::Capsule;
    Vector3 center{0.0f};      ///< centre of the sphere, capsule or box
    Vector3 halfSegment{0.0f}; ///< capsule: from the centre to one end of the core segment; zero for a sphere
    float radius = 0.0f;       ///< sphere and capsule radius
    Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}; ///< box: its unit axes
    Vector3 halfExtents{0.0f}; ///< box: half its size along each of its axes

    /// A sphere of `radius` units around `center`.
    static WorldShape Sphere(Vector3 center, float radius);
    /// A capsule around the segment from `center - halfSegment` to `center + halfSegment`.
    static WorldShape Capsule(Vector3 center, Vector3 halfSegment, float radius);
    /// A box turned by `rotation` (unit quaternion) with half size `halfExtents` along its own axes.
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);

    /// The smallest axis-aligned box around the shape.
    Bounds ComputeBounds() const {
        if (kind == ShapeKind::Capsule) return Bounds::FromCenterExtents(center, glm::abs(halfSegment) + Vector3(radius));
        const Vector3 extents =
            glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
        return Bounds::FromCenterExtents(center, extents);
    }
    /// True when every number of the shape is finite.
    bool IsFinite() const {
        if (!engine::IsFinite(center) || !std::isfinite(radius)) return false;
        if (kind == ShapeKind::Capsule) return engine::IsFinite(halfSegment);
        return engine::IsFinite(halfExtents) && engine::IsFinite(axes[0]) && engine::IsFinite(axes[1]) &&
               engine::IsFinite(axes[2]);
    }
};

/// True when the two shapes overlap or touch.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// When `moving` overlaps `fixed`, sets `normal` (unit, pointing away from `fixed`) and `depth` (units) so that
/// moving `moving` by normal × depth separates them, and returns true; returns false when they do not overlap.
bool ShapePenetration(const WorldShape& moving, const WorldShape& fixed, Vector3& normal, float& depth);

} // namespace engine
