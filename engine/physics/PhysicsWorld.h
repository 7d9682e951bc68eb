#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/PairFinder.h"
#include "engine/physics/WorldShape.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Scene;

/// The physics of one scene, run in every fixed step after the components' FixedUpdate:
///   1. every body moves by its velocity (in sub-steps when it moves far for its size);
///   2. bodies are pushed out of the solid colliders that have no body and slide along them;
///   3. trigger overlaps are found among the classes of colliders that may meet (a layer, and whether triggers;
///      see PairFinder), and OnTriggerEnter / OnTriggerExit(other) are
///      delivered to every enabled component of both objects (an object already destroyed hears nothing), once
///      per overlap begun or ended: exits first, then enters, each list in the order of (lower ColliderId,
///      higher ColliderId); within a pair the lower id's object hears first.
/// A pair counts when the colliders are on different objects, at least one is a trigger, and their layers
/// are not ignored. Colliders disabled, on inactive objects or destroyed end their overlaps with exits at the
/// next step (one switched off and on again before it also ends, and begins anew); a destroyed one at the
/// latest after LateUpdate, before the frame removes it. A solid collider switched off stops blocking at the
/// next step. Callbacks run after the whole step is worked out, so handlers may move, deactivate or destroy
/// anything; what they change is seen by the next step. A handler that throws is logged and delivery goes on.
/// Objects are never freed here; the system holds the colliders and bodies set up in its scene.
class PhysicsWorld : public SceneSystem {
public:
    static constexpr int LayerCount = 32;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// The scene's physics world, added on first use.
    static PhysicsWorld& Of(Scene& scene);

    void FixedStep(float dt) override;
    /// Ends the overlaps of colliders destroyed during the frame while they still exist.
    void AfterLateUpdate(float dt) override;

    /// Stops (or with `ignore` false, restores) contacts and trigger overlaps between objects on the two layers
    /// (0 to 31). Overlaps already begun end with exits at the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when contacts between the two layers are ignored; false for layers outside 0 to 31.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Finest grid cell of the broadphase in world units; 0 (the default) picks it each step from the sizes of
    /// the colliders.
    void SetCellSize(float cellSizeUnits) {
        _cellSizeSetting = cellSizeUnits > 0.0f ? cellSizeUnits : 0.0f;
        _pairFinder.SetCellSize(cellSizeUnits);
    }
    /// Trigger overlaps in progress (begun and not ended).
    size_t OverlapCount() const { return _overlaps.size(); }
    /// True while `a` and `b` are in a trigger overlap that has begun and not ended.
    bool IsOverlapping(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class Rigidbody;

    // A solid collider without a body, as the bodies' push-out reads it: its shape is asked for where a body's
    // box meets its own. No body moves it (it has none above it), so the shape stays as it was when found.
    struct StaticCollider {
        const Collider* collider;
        Bounds bounds;
        int32_t layer;
    };
    struct Overlap {
        uint64_t key; // lower id in the high half, higher id in the low half: sorts by (lower, higher)
        Collider* low;
        Collider* high;
        uint32_t lowGeneration;
        uint32_t highGeneration;
    };
    struct TriggerEvent {
        Collider* low;
        Collider* high;
        bool enter;
    };
    struct BodyCollider {
        uint32_t bodySlot;
        Collider* collider;
    };
    struct BodyObject {
        const GameObject* object;
        Rigidbody* body;
    };
    // What the trigger pass needs of a collider that it keeps itself, by slot, so that most colliders are never
    // read in a step: kept up to date by the collider's notices (enabled, disabled, a trigger flag, a centre or a
    // radius set).
    enum SlotFlag : uint8_t {
        SlotTrigger = 1,       // a trigger (the lowest bit, as in the collider's class)
        SlotLive = 2,          // enabled on an active object
        SlotCentredSphere = 4, // a sphere centred on its object: worked out from the object's transform alone
    };
    struct SlotState {
        float size; // a sphere's local radius without its sign: its world radius is this times its scale's largest axis
        int32_t layer;    // the object's layer when `boxClass` was worked out: a layer set since is seen by the pass
        uint8_t flags;
        uint8_t boxClass; // ClassOf that layer and the trigger flag
    };
    // A centred sphere in world units.
    using SlotSphere = PairFinder::Sphere;

    void Register(Collider& collider);
    // With `deliverExits` its overlaps end with exits now (the collider is about to go); else silently.
    void Unregister(Collider& collider, bool deliverExits);
    /// Takes in what the trigger pass keeps of a registered collider, as the collider is now.
    void Refresh(const Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    bool LayersIgnored(int32_t layerA, int32_t layerB) const;
    /// The PairFinder class of a collider: its layer (any number outside 0 to 31 as one more) and whether a
    /// trigger.
    static uint32_t ClassOf(int32_t layer, bool trigger);
    void UpdateMeets();
    Rigidbody* BodyOf(const Collider& collider) const;
    void MoveBodies(float dt);
    void MoveBody(Rigidbody& body, const BodyCollider* first, const BodyCollider* last, float dt);
    void ResolveBody(Rigidbody& body, const BodyCollider* first, const BodyCollider* last);
    void FindTriggerOverlaps();
    /// The world sphere of a sphere centred on `object` whose local radius is `size` without its sign. Inlined by
    /// force: run for most colliders.
    [[gnu::always_inline]] static SlotSphere CentredSphere(const GameObject& object, float size);
    /// Fills `bounds` for a collider of any shape but a sphere centred on its object, keeping its shape in
    /// _liveShapes; false when the shape is not finite. Apart from the pass, as few colliders take this way.
    [[gnu::noinline]] bool AddLiveShape(Collider& collider, Bounds& bounds);
    /// The shape the trigger pass found for the collider in `slot`, which took part in it.
    WorldShape LiveShape(uint32_t slot) const;
    float ChooseCellSize(const std::vector<StaticCollider>& colliders);
    /// True when the shapes of the colliders in the two slots, both taking part in the trigger pass, overlap.
    bool Overlaps(uint32_t slotA, uint32_t slotB) const;
    void Deliver(const std::vector<TriggerEvent>& events);
    void Notify(Collider& self, Collider& other, bool enter);

    std::vector<Collider*> _colliders;               // by slot; null where free
    std::vector<const GameObject*> _colliderObjects; // the object of each, by slot, to be asked for ahead
    std::vector<SlotState> _slotStates;              // what the pass keeps of each, by slot; no flags where free
    std::vector<uint32_t> _freeColliderSlots;
    std::vector<Rigidbody*> _bodies; // by slot; null where free
    std::vector<uint32_t> _freeBodySlots;
    uint32_t _nextColliderId = 1;
    std::array<uint32_t, LayerCount> _ignoredLayers{};
    float _cellSizeSetting = 0.0f;
    PairFinder::Meets _meets{}; // which classes pair, from the layers ignored
    bool _meetsStale = true;

    // Overlaps in progress, sorted by key.
    std::vector<Overlap> _overlaps;

    // Scratch buffers of the step, kept so that a steady scene allocates nothing.
    std::vector<WorldShape> _liveShapes;  // the shapes of the colliders that are not centred spheres, this step
    std::vector<uint32_t> _slotShapes;    // by slot, the place of such a collider's shape in _liveShapes
    std::vector<SlotSphere> _slotSpheres; // by slot, the sphere of a centred sphere that took part this step
    std::vector<StaticCollider> _statics;
    std::vector<BodyCollider> _bodyColliders;
    std::vector<Collider*> _solids;       // the colliders that are not triggers, in slot order
    bool _solidsStale = false;            // a solid collider came or went, or a trigger flag changed, since it was made
    std::vector<BodyObject> _bodyObjects; // sorted by object, for finding a collider's body
    bool _bodyObjectsStale = true;        // a body came or went since _bodyObjects was made
    std::vector<float> _sizeSamples;
    std::vector<TriggerEvent> _enters;
    std::vector<BroadPhase::Pair> _pairs;
    std::vector<uint32_t> _hits;
    std::vector<Overlap> _current;
    std::vector<Overlap> _sortScratch;
    std::vector<TriggerEvent> _events;
    std::vector<TriggerEvent> _queue;
    std::vector<Component*> _listeners;
    BroadPhase _staticPhase;
    std::vector<Bounds> _staticPhaseBounds; // the boxes _staticPhase was built from
    float _staticPhaseCellSetting = 0.0f;   // and the cell setting then
    PairFinder _pairFinder;
    bool _delivering = false;
};

} // namespace engine
