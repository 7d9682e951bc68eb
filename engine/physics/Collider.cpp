/*
 * Ties a collider's life to its physics world: Awake registers it, the setters, enabling and
 * disabling refresh it, and OnDestroy or the destructor unregisters it. While `_world` is null,
 * the setters only store their values.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally unregistered by OnDestroy; this covers a collider freed without it.
    if (_world != nullptr) _world->Unregister(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    }
    return nullptr;
}

bool Collider::ComputeWorldShapeAndBounds(WorldShape& shape, Bounds& bounds) const {
    shape = ComputeWorldShape();
    // On failure `shape` has already been overwritten; only `bounds` keeps its old value.
    if (!shape.IsFinite()) return false;
    bounds = shape.ComputeBounds();
    return true;
}

bool Collider::ComputeWorldBounds(Bounds& bounds) const {
    WorldShape shape;
    return ComputeWorldShapeAndBounds(shape, bounds);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == _trigger) return;
    _trigger = trigger;
    // Reached only when the value flips, so setting the same value again marks nothing stale.
    if (_world != nullptr) _world->_solidsStale = true;
    Changed();
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    Changed();
}

void Collider::Changed() {
    if (_world != nullptr) _world->Refresh(*this);
}

void Collider::Awake() {
    PhysicsWorld::Of(scene()).Register(*this);
}

void Collider::OnEnable() {
    Changed();
}

void Collider::OnDisable() {
    // Raised before the refresh, so the world already meets the new count there.
    ++_generation;
    Changed();
}

void Collider::OnDestroy() {
    if (_world != nullptr) _world->Unregister(*this, true);
}

} // namespace engine
