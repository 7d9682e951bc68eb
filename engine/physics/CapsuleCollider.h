#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` whose axis is the object's local x, y or z axis (`direction` 0, 1 or 2). The
/// world radius is `radius` times the larger lossy scale across the axis; the world height is `height` times the
/// lossy scale along it, and never less than the world diameter (a short capsule is a sphere).
class CapsuleCollider final : public Collider {
public:
    /// Radius in local units.
    float radius = 0.5f;
    /// Length from end to end, caps included, in local units.
    float height = 2.0f;
    /// The local axis the capsule lies along: 0 x, 1 y (upright, the default), 2 z. Others are read as 1.
    int direction = 1;

    WorldShape ComputeWorldShape() const override;
};

} // namespace engine
