#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.LossyScale());
    return WorldShape::Sphere(WorldCenter(), std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

} // namespace engine
