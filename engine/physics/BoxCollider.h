#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box around `center`, turned with the object. Its world size is `size` times the lossy scale.
class BoxCollider final : public Collider {
public:
    /// Size along the local axes, in local units.
    Vector3 size{1.0f};

    WorldShape ComputeWorldShape() const override;
    bool ComputeWorldShapeAndBounds(WorldShape& shape, Bounds& bounds) const override;
    bool ComputeWorldBounds(Bounds& bounds) const override;

private:
    // A box centred on its object (a wall) has a shape that depends only on the world position, rotation and
    // scale and the size: the last one worked out is kept with them, with its bounds and whether it is finite,
    // and given again while every one of those numbers has the same bits. Walls rarely move, and both the
    // bodies' push-out and the trigger pass ask every step.
    struct MadeFrom {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 size;
    };
    bool SameAsMade(const MadeFrom& now) const;
    /// Brings the kept shape up to date with the transform as it is now; only for a box centred on its object.
    void KeepMade() const;

    mutable MadeFrom _madeFrom{};
    mutable WorldShape _made{};
    mutable Bounds _madeBounds{};
    mutable bool _madeFinite = false;
    mutable bool _hasMade = false;
};

} // namespace engine
