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
    float Radius() const { return _radius; }
    /// Sets the radius; seen by the next physics step.
    void SetRadius(float radius) {
        _radius = radius;
        Changed();
    }

    WorldShape ComputeWorldShape() const override;
    /// The world centre and radius of the shape ComputeWorldShape gives, without building it, from
    /// `objectTransform`, the transform of the collider's own object (the physics step holds it already).
    Sphere WorldSphere(const Transform& objectTransform) const {
        return {WorldCenter(objectTransform), WorldRadius(objectTransform)};
    }
    /// The radius of that sphere alone.
    float WorldRadius(const Transform& objectTransform) const {
        return ScaledRadius(_radius, objectTransform.LossyScale());
    }
    /// A sphere's world radius from its local `radius` and its object's lossy scale.
    static float ScaledRadius(float radius, Vector3 lossyScale) { return std::abs(radius) * LargestScale(lossyScale); }
    /// How many times its local radius a sphere is in the world: the largest axis of the lossy scale, unsigned.
    static float LargestScale(Vector3 lossyScale) {
        return std::max(std::max(std::abs(lossyScale.x), std::abs(lossyScale.y)), std::abs(lossyScale.z));
    }

private:
    float _radius = 0.5f;
};

} // namespace engine
