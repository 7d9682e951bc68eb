/*
 * Each update multiplies a small turn, scaled by the frame's time, onto the local rotation.
 */
#include "game/animations/RotationAnimation.h"

#include "engine/core/Transform.h"

namespace game {

void RotationAnimation::Update() {
    const float length = glm::length(_direction);
    // The negated test also stops a NaN length.
    if (!(length > 0.0f)) return;
    const float degrees = _speed * time().deltaTime;
    const engine::Quaternion turn = glm::angleAxis(glm::radians(degrees), _direction / length);
    transform().SetLocalRotation(transform().LocalRotation() * turn);
}

} // namespace game
