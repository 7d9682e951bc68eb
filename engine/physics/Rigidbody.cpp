/*
 * Enters the body in its scene's physics world on Awake and withdraws it on destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // Null if Awake never ran.
    if (_world != nullptr) _world->Unregister(*this);
}

void Rigidbody::Awake() {
    PhysicsWorld::Of(scene()).Register(*this);
}

void Rigidbody::OnDestroy() {
    if (_world != nullptr) _world->Unregister(*this);
}

} // namespace engine
