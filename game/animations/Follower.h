#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

/// Keeps its object at a fixed offset from another, every physics step; its turn is its own.
class Follower : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }
    /// From the target's position, scene units.
    void SetOffset(engine::Vector3 offset) { _offset = offset; }

    void FixedUpdate() override;

private:
    engine::Transform* _target = nullptr;
    engine::Vector3 _offset{0.0f};
};

} // namespace game
