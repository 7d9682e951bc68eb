#pragma once

#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

/// A sphere around `center`. Its world radius is `radius` times the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    struct Sphere {
        Vector3 center;
        float radius;
    };

    SphereCollider() : Collider(true) {}

    /// Radius in local units.
    float radius = 0.5f;

    WorldShape ComputeWorldShape() const override;
    /// The world centre and radius of the shape ComputeWorldShape gives, without building it, from
    /// `objectTransform`, the transform of the collider's own object (the physics step holds it already).
    Sphere WorldSphere(const Transform& objectTransform) const {
        return {WorldCenter(objectTransform), WorldRadius(objectTransform)};
    }
    /// The radius of that sphere alone.
    float WorldRadius(const Transform& objectTransform) const {
        const Vector3 scale = objectTransform.LossyScale();
        return std::abs(radius) * std::max(std::max(std::abs(scale.x), std::abs(scale.y)), std::abs(scale.z));
    }
};

} // namespace engine
