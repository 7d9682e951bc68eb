#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <memory>

namespace engine {

/// What a tween animates: the object a tween belongs to (for KillTweensOf) and the scene object whose
/// destruction ends it. Built implicitly from a game object, a component or a transform.
struct TweenTarget {
    TweenTarget(const GameObject& target) : key(&target), object(&target) {}
    TweenTarget(const Component& target) : key(&target), object(&target.gameObject()) {}
    TweenTarget(const Transform& target) : key(&target), object(&target.gameObject()) {}

    const void* key;          ///< identity of the target; KillTweensOf matches it exactly
    const GameObject* object; ///< the scene object the target lives on
};

} // namespace engine
