#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the collider shapes. A collider takes part in the physics step while it is enabled, its object is
/// active and not destroyed. Its world size follows the transform's lossy scale. A trigger reports
/// OnTriggerEnter / OnTriggerExit to the components of both objects; a solid collider without a body blocks
/// bodies (see PhysicsWorld).
class Collider : public Component {
public:
    ~Collider() override;

    /// Triggers report overlaps and never block; solid colliders block bodies.
    bool IsTrigger() const { return _trigger; }
    /// Makes the collider a trigger or a solid one; seen by the next physics step.
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local units.
    Vector3 Center() const { return _center; }
    /// Moves the centre of the shape; seen by the next physics step.
    void SetCenter(Vector3 center);

    /// The body that moves this collider: one on its own object, else on the nearest parent; null without one.
    Rigidbody* attachedRigidbody() const;
    /// The shape in world units, from the transform as it is now.
    virtual WorldShape ComputeWorldShape() const = 0;
    /// True for a SphereCollider, whose world sphere the physics step works out without building its shape.
    bool IsSphere() const { return _sphere; }
    /// The axis-aligned box around the shape in world units, from the transform as it is now.
    Bounds WorldBounds() const { return ComputeWorldShape().ComputeBounds(); }
    /// Sets `shape` to ComputeWorldShape() and `bounds` to the box around it, and returns true; returns false,
    /// leaving `bounds` as it was, when a number of the shape is not finite. The physics step asks this of every
    /// collider that is not a centred sphere, every step: a shape that keeps what it worked out gives it again.
    virtual bool ComputeWorldShapeAndBounds(WorldShape& shape, Bounds& bounds) const;
    /// The same for the bounds alone, which the bodies' push-out asks of every wall, every step; the wall's shape
    /// it asks for only where a body's box meets the wall's.
    virtual bool ComputeWorldBounds(Bounds& bounds) const;
    /// Id given when the collider is first set up, increasing in set-up order within its scene; 0 before.
    /// Trigger callbacks of one step are delivered in the order of these ids.
    uint32_t ColliderId() const { return _colliderId; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(bool sphere = false) : _sphere(sphere) {}
    /// Tells the physics world that something it keeps of this collider changed.
    void Changed();
    /// The world place of the centre: the object's position itself for a centre at the origin (the usual case),
    /// the same value without turning a zero offset.
    Vector3 WorldCenter() const { return WorldCenter(transform()); }
    /// The same, from `objectTransform`, this collider's own transform.
    Vector3 WorldCenter(const Transform& objectTransform) const {
        return _center == Vector3(0.0f) ? objectTransform.Position() : objectTransform.TransformPoint(_center);
    }

private:
    friend class PhysicsWorld;

    Vector3 _center{0.0f};
    bool _trigger = false;
    bool _sphere;
    PhysicsWorld* _world = nullptr;
    uint32_t _slot = 0;
    uint32_t _colliderId = 0;
    // Counts the times the collider stopped taking part; an overlap recorded under an older count has ended,
    // even when the collider is back before the next step.
    uint32_t _generation = 0;
    // Overlaps in progress that involve this collider, so removing one without overlaps costs nothing.
    uint32_t _overlapCount = 0;
};

} // namespace engine
