#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// Spins its object at a constant rate about an axis of its own, for decoration.
class RotationAnimation : public engine::Component {
public:
    /// It only shapes the picture: a headless run skips it (see engine::Scene::SetHeadless).
    static constexpr bool PresentationOnly = true;

    /// Degrees a second.
    void SetSpeed(float degreesPerSecond) { _speed = degreesPerSecond; }
    /// The spin axis, in the object's own axes.
    void SetDirection(engine::Vector3 axis) { _direction = axis; }

    void Update() override;

private:
    float _speed = 50.0f;
    engine::Vector3 _direction{0.0f, 1.0f, 0.0f};
};

} // namespace game
