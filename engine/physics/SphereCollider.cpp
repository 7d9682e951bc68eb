#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    Vector3 worldCenter;
    float worldRadius = 0.0f;
    ComputeWorldSphere(worldCenter, worldRadius);
    return WorldShape::Sphere(worldCenter, worldRadius);
}

bool SphereCollider::ComputeWorldSphere(Vector3& worldCenter, float& worldRadius) const {
    const Vector3 scale = glm::abs(transform().LossyScale());
    worldCenter = WorldCenter();
    worldRadius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return true;
}

} // namespace engine
