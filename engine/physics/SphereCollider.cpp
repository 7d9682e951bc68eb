/*
 * Builds the sphere's world shape; radius 0.5 under scale (1, -3, 2) becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Sphere world = WorldSphere(transform());
    return WorldShape::Sphere(world.center, world.radius);
}

} // namespace engine
