#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box around `center`, turned with the object. Its world size is `size` times the lossy scale.
class BoxCollider final : public Collider {
public:
    /// Size along the local axes, in local units.
    Vector3 size{1.0f};

    WorldShape ComputeWorldShape() const override;
};

} // namespace engine
