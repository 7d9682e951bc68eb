/*
 * Moves its object to the target's position plus an offset each fixed step.
 */
#include "game/animations/Follower.h"

#include "engine/core/Transform.h"

namespace game {

void Follower::FixedUpdate() {
    if (_target != nullptr) transform().SetPosition(_target->Position() + _offset);
}

} // namespace game
