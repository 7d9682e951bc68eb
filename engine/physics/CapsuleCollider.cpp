/*
 * Turns a capsule's local settings and the object's transform into a world capsule, worked out
 * afresh on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.LossyScale());
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const int across1 = (axis + 1) % 3;
    const int across2 = (axis + 2) % 3;
    const float worldRadius = std::abs(radius) * std::max(scale[across1], scale[across2]);
    const float worldHeight = std::max(std::abs(height) * scale[axis], 2.0f * worldRadius);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 worldAxis = t.Rotation() * localAxis;
    // The second argument runs from the centre to one cap's centre: at scale 1, height 2 and
    // radius 0.5 give length 0.5.
    return WorldShape::Capsule(WorldCenter(), worldAxis * (worldHeight * 0.5f - worldRadius), worldRadius);
}

} // namespace engine
