#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    return WorldShape::Box(WorldCenter(), t.Rotation(), glm::abs(size * t.LossyScale()) * 0.5f);
}

} // namespace engine
