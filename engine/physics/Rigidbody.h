#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

/// A physics body. Each physics step moves its object by `velocity` × the fixed step, then pushes it out of
/// the solid colliders that have no body (its own solid colliders and those of children without a body of
/// their own take part) and removes the part of `velocity` that points into them, so it slides along walls.
/// Bodies do not block one another. Objects without a body move only by their transform.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    /// World units per second; written by game code, reduced by the step where a solid collider stops it.
    Vector3 velocity{0.0f};

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    uint32_t _slot = 0;
};

} // namespace engine
