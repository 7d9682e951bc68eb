#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center`. Its world radius is `radius` times the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    /// Radius in local units.
    float radius = 0.5f;

    WorldShape ComputeWorldShape() const override;
    bool ComputeWorldSphere(Vector3& worldCenter, float& worldRadius) const override;
};

} // namespace engine
