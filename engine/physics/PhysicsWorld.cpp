#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/RadixSort.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace engine {
namespace {

// Passes of push-out per sub-step: enough for a body wedged in a corner between two or three walls.
constexpr int ResolveIterations = 4;
// A fast body moves in sub-steps of at most its smallest radius, so it cannot pass through a thin wall.
constexpr int MaxSubSteps = 16;
// How many colliders ahead the trigger pass asks the memory for the next ones.
constexpr size_t PrefetchAhead = 12;
// How much of the start of a transform the trigger pass reads.
constexpr size_t TransformReadBytes = 56;

bool Participates(const Component& component) {
    return component.IsActiveAndEnabled() && !component.gameObject().IsDestroyed();
}

// Asks the memory for what the trigger pass reads of a collider's object: its layer and state and the start of
// the transform (its parent, position, kept position and scale and flags), which lie together. Inlined by force:
// called as a function of its own it looks like one that does nothing, and the compiler drops the call.
[[gnu::always_inline]] inline void Prefetch(const GameObject* object) {
    if (object == nullptr) return;
    __builtin_prefetch(&object->layer);
    __builtin_prefetch(reinterpret_cast<const char*>(&object->transform()) + TransformReadBytes - 1);
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

float SmallestSize(const WorldShape& shape) {
    if (shape.kind == ShapeKind::Capsule) return shape.radius;
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

using detail::Guarded;

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : _colliders) {
        if (collider != nullptr) collider->_world = nullptr;
    }
    for (Rigidbody* body : _bodies) {
        if (body != nullptr) body->_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return scene.GetOrAddSystem<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._world == this) return;
    uint32_t slot;
    if (!_freeColliderSlots.empty()) {
        slot = _freeColliderSlots.back();
        _freeColliderSlots.pop_back();
        _colliders[slot] = &collider;
        _colliderObjects[slot] = &collider.gameObject();
    } else {
        slot = static_cast<uint32_t>(_colliders.size());
        _colliders.push_back(&collider);
        _colliderObjects.push_back(&collider.gameObject());
        _slotStates.push_back({});
    }
    collider._world = this;
    collider._slot = slot;
    if (collider._colliderId == 0) collider._colliderId = _nextColliderId++;
    if (!collider._trigger) _solidsStale = true;
    Refresh(collider);
}

void PhysicsWorld::Refresh(const Collider& collider) {
    SlotState& state = _slotStates[collider._slot];
    state.flags =
        static_cast<uint8_t>((collider.IsActiveAndEnabled() ? SlotLive : 0) | (collider._trigger ? SlotTrigger : 0) |
                             (collider._sphere && collider._center == Vector3(0.0f) ? SlotCentredSphere : 0));
    state.size = collider._sphere ? std::abs(static_cast<const SphereCollider&>(collider).Radius()) : 0.0f;
    state.layer = collider.gameObject().layer;
    state.boxClass = static_cast<uint8_t>(ClassOf(state.layer, collider._trigger));
}

void PhysicsWorld::Unregister(Collider& collider, bool deliverExits) {
    if (collider._world != this) return;
    _colliders[collider._slot] = nullptr;
    _colliderObjects[collider._slot] = nullptr;
    _slotStates[collider._slot] = {};
    _freeColliderSlots.push_back(collider._slot);
    collider._world = nullptr;
    if (!collider._trigger) _solidsStale = true;

    // Events already queued for it would outlive it.
    for (TriggerEvent& event : _queue) {
        if (event.low == &collider || event.high == &collider) event.low = event.high = nullptr;
    }
    if (collider._overlapCount == 0) return;
    if (scene().IsTornDown()) {
        // The scene is going away with every component already disabled: nobody can hear the exits, and every
        // collider leaves, so all overlaps go at once instead of one scan per collider.
        for (const Overlap& overlap : _overlaps) {
            --overlap.low->_overlapCount;
            --overlap.high->_overlapCount;
        }
        _overlaps.clear();
        return;
    }
    std::vector<TriggerEvent> exits;
    std::erase_if(_overlaps, [&](const Overlap& overlap) {
        if (overlap.low != &collider && overlap.high != &collider) return false;
        --overlap.low->_overlapCount;
        --overlap.high->_overlapCount;
        exits.push_back({overlap.low, overlap.high, false});
        return true;
    });
    // Exits of a collider being removed are its last chance to be heard; inside a delivery (which cannot free
    // a collider in the normal frame) they would be queued past its lifetime, so they are dropped there.
    if (deliverExits && !_delivering) Deliver(exits);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body._world == this) return;
    uint32_t slot;
    if (!_freeBodySlots.empty()) {
        slot = _freeBodySlots.back();
        _freeBodySlots.pop_back();
        _bodies[slot] = &body;
    } else {
        slot = static_cast<uint32_t>(_bodies.size());
        _bodies.push_back(&body);
    }
    body._world = this;
    body._slot = slot;
    _bodyObjectsStale = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body._world != this) return;
    _bodies[body._slot] = nullptr;
    _freeBodySlots.push_back(body._slot);
    body._world = nullptr;
    _bodyObjectsStale = true;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!Log::Assert(layerA >= 0 && layerA < LayerCount && layerB >= 0 && layerB < LayerCount,
                     "PhysicsWorld::IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(layerA) +
                         " and " + std::to_string(layerB))) {
        return;
    }
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        _ignoredLayers[a] |= 1u << b;
        _ignoredLayers[b] |= 1u << a;
    } else {
        _ignoredLayers[a] &= ~(1u << b);
        _ignoredLayers[b] &= ~(1u << a);
    }
    _meetsStale = true;
}

uint32_t PhysicsWorld::ClassOf(int32_t layer, bool trigger) {
    const uint32_t layerIndex = layer >= 0 && layer < LayerCount ? static_cast<uint32_t>(layer) : LayerCount;
    return layerIndex * 2 + (trigger ? 1 : 0);
}

void PhysicsWorld::UpdateMeets() {
    // A pair needs a trigger and two layers that are not ignored; the extra layer index (any number outside 0
    // to 31) is never ignored.
    for (int a = 0; a < PairFinder::ClassCount; ++a) {
        for (int b = 0; b < PairFinder::ClassCount; ++b) {
            const int layerA = a / 2;
            const int layerB = b / 2;
            const bool anyTrigger = (a % 2) != 0 || (b % 2) != 0;
            const bool ignored = layerA < LayerCount && layerB < LayerCount && LayersIgnored(layerA, layerB);
            _meets[static_cast<size_t>(a)][static_cast<size_t>(b)] = anyTrigger && !ignored;
        }
    }
    _meetsStale = false;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return LayersIgnored(layerA, layerB);
}

bool PhysicsWorld::LayersIgnored(int32_t layerA, int32_t layerB) const {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) return false;
    return ((_ignoredLayers[static_cast<size_t>(layerA)] >> layerB) & 1u) != 0;
}

bool PhysicsWorld::IsOverlapping(const Collider& a, const Collider& b) const {
    const uint64_t key = PairKey(a.ColliderId(), b.ColliderId());
    const auto it = std::lower_bound(_overlaps.begin(), _overlaps.end(), key,
                                     [](const Overlap& overlap, uint64_t wanted) { return overlap.key < wanted; });
    return it != _overlaps.end() && it->key == key;
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt > 0.0f && std::isfinite(dt)) MoveBodies(dt);
    FindTriggerOverlaps();
    Deliver(_events);
}

void PhysicsWorld::AfterLateUpdate(float dt) {
    (void)dt;
    // An object destroyed during the frame is removed at its end; its overlaps end now, while both colliders
    // can still be handed to the handlers.
    _events.clear();
    std::erase_if(_overlaps, [&](const Overlap& overlap) {
        if (!overlap.low->gameObject().IsDestroyed() && !overlap.high->gameObject().IsDestroyed()) return false;
        --overlap.low->_overlapCount;
        --overlap.high->_overlapCount;
        _events.push_back({overlap.low, overlap.high, false});
        return true;
    });
    Deliver(_events);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    // The same answer as Collider::attachedRigidbody, from the registered bodies instead of a search through
    // every component up the chain.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->Parent()) {
        const GameObject* object = &t->gameObject();
        const auto it =
            std::lower_bound(_bodyObjects.begin(), _bodyObjects.end(), object,
                             [](const BodyObject& entry, const GameObject* key) { return entry.object < key; });
        if (it != _bodyObjects.end() && it->object == object) return it->body;
    }
    return nullptr;
}

void PhysicsWorld::MoveBodies(float dt) {
    bool anyBody = false;
    for (const Rigidbody* body : _bodies)
        anyBody = anyBody || (body != nullptr && Participates(*body));
    // Without a moving body there is nothing to move or to block.
    if (!anyBody) return;
    // A body never changes object, so the list changes only when a body comes or goes.
    if (_bodyObjectsStale) {
        _bodyObjects.clear();
        for (Rigidbody* body : _bodies) {
            if (body != nullptr) _bodyObjects.push_back({&body->gameObject(), body});
        }
        // Sorted by address only to be searched; the order bodies move in is their slot order. Ties keep slot
        // order, as a stable sort would, without the buffer one allocates.
        std::sort(_bodyObjects.begin(), _bodyObjects.end(), [](const BodyObject& a, const BodyObject& b) {
            return a.object != b.object ? a.object < b.object : a.body->_slot < b.body->_slot;
        });
        _bodyObjectsStale = false;
    }

    // The solid colliders change only when one comes or goes or a trigger flag changes; kept in slot order, the
    // order the walls are met in.
    if (_solidsStale) {
        _solids.clear();
        for (Collider* collider : _colliders) {
            if (collider != nullptr && !collider->_trigger) _solids.push_back(collider);
        }
        _solidsStale = false;
    }
    _statics.clear();
    _bodyColliders.clear();
    for (Collider* collider : _solids) {
        if (!Participates(*collider)) continue;
        if (Rigidbody* body = BodyOf(*collider)) {
            // A collider of a disabled body neither moves nor blocks.
            if (Participates(*body)) _bodyColliders.push_back({body->_slot, collider});
            continue;
        }
        Bounds bounds;
        if (!collider->ComputeWorldBounds(bounds)) continue;
        _statics.push_back({collider, bounds, collider->gameObject().layer});
    }

    // The phase over the solid colliders depends only on their boxes, in order, and the cell setting: walls
    // rarely move, so it is built again only when one of those changed.
    const bool sameBoxes = _staticPhaseCellSetting == _cellSizeSetting &&
                           _staticPhaseBounds.size() == _statics.size() &&
                           std::equal(_statics.begin(), _statics.end(), _staticPhaseBounds.begin(),
                                      [](const StaticCollider& wall, const Bounds& built) {
                                          return wall.bounds.min == built.min && wall.bounds.max == built.max;
                                      });
    if (!sameBoxes) {
        _staticPhase.Begin(ChooseCellSize(_statics));
        _staticPhaseBounds.clear();
        for (size_t i = 0; i < _statics.size(); ++i) {
            _staticPhase.Add(static_cast<uint32_t>(i), _statics[i].bounds, false);
            _staticPhaseBounds.push_back(_statics[i].bounds);
        }
        _staticPhase.Finish();
        _staticPhaseCellSetting = _cellSizeSetting;
    }

    std::sort(_bodyColliders.begin(), _bodyColliders.end(), [](const BodyCollider& a, const BodyCollider& b) {
        return a.bodySlot != b.bodySlot ? a.bodySlot < b.bodySlot : a.collider->ColliderId() < b.collider->ColliderId();
    });
    const BodyCollider* next = _bodyColliders.data();
    const BodyCollider* end = next + _bodyColliders.size();
    for (uint32_t slot = 0; slot < _bodies.size(); ++slot) {
        const BodyCollider* first = next;
        while (next != end && next->bodySlot == slot)
            ++next;
        Rigidbody* body = _bodies[slot];
        if (body == nullptr || !Participates(*body)) continue;
        MoveBody(*body, first, next, dt);
    }
}

void PhysicsWorld::MoveBody(Rigidbody& body, const BodyCollider* first, const BodyCollider* last, float dt) {
    if (!IsFinite(body.velocity)) {
        Log::Warning("Rigidbody of '" + body.gameObject().name + "' has a velocity that is not finite; set to zero");
        body.velocity = Vector3(0.0f);
        return;
    }
    if (first == last) {
        body.transform().Translate(body.velocity * dt);
        return;
    }
    float smallest = std::numeric_limits<float>::infinity();
    for (const BodyCollider* it = first; it != last; ++it) {
        smallest = std::min(smallest, SmallestSize(it->collider->ComputeWorldShape()));
    }
    const float distance = glm::length(body.velocity) * dt;
    int steps = 1;
    if (smallest > 0.0f && distance > smallest) {
        steps = static_cast<int>(std::min(std::ceil(distance / smallest), static_cast<float>(MaxSubSteps)));
    }
    const float subStep = dt / static_cast<float>(steps);
    for (int step = 0; step < steps; ++step) {
        // The velocity of a later sub-step has lost what a wall took from it, so the body slides on.
        body.transform().Translate(body.velocity * subStep);
        ResolveBody(body, first, last);
    }
}

void PhysicsWorld::ResolveBody(Rigidbody& body, const BodyCollider* first, const BodyCollider* last) {
    for (int iteration = 0; iteration < ResolveIterations; ++iteration) {
        bool pushed = false;
        for (const BodyCollider* it = first; it != last; ++it) {
            Collider& collider = *it->collider;
            WorldShape shape;
            Bounds bounds;
            if (!collider.ComputeWorldShapeAndBounds(shape, bounds)) continue;
            const int32_t layer = collider.gameObject().layer;
            _hits.clear();
            _staticPhase.Query(bounds, _hits);
            std::sort(_hits.begin(), _hits.end());
            for (const uint32_t hit : _hits) {
                const StaticCollider& wall = _statics[hit];
                if (LayersIgnored(layer, wall.layer)) continue;
                Vector3 normal;
                float depth = 0.0f;
                if (!ShapePenetration(shape, wall.collider->ComputeWorldShape(), normal, depth) || !IsFinite(normal))
                    continue;
                const float into = glm::dot(body.velocity, normal);
                if (into < 0.0f) body.velocity -= normal * into;
                if (!(depth > 0.0f)) continue;
                const Vector3 push = normal * depth;
                body.transform().Translate(push);
                shape.center += push;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
}

float PhysicsWorld::ChooseCellSize(const std::vector<StaticCollider>& colliders) {
    if (_cellSizeSetting > 0.0f) return _cellSizeSetting;
    return BroadPhase::CellSizeFor(
        colliders.size(), [&colliders](size_t i) -> const Bounds& { return colliders[i].bounds; }, _sizeSamples);
}

inline PhysicsWorld::SlotSphere PhysicsWorld::CentredSphere(const GameObject& object, float size) {
    // The radius (the sphere's ScaledRadius, from its local radius kept here without its sign) first, so that only
    // it waits in memory when the position must be worked out. The position read a number at a time: read whole,
    // the compiler passes it through memory in pieces of other sizes than it reads back, which the processor
    // cannot forward and waits for.
    const Transform& transform = object.transform();
    SlotSphere sphere;
    sphere.radius = size * SphereCollider::LargestScale(transform.LossyScale());
    sphere.center.x = transform.Position().x;
    sphere.center.y = transform.Position().y;
    sphere.center.z = transform.Position().z;
    return sphere;
}

void PhysicsWorld::FindTriggerOverlaps() {
    _liveShapes.clear();
    const size_t count = _colliders.size();
    if (_slotShapes.size() < count) _slotShapes.resize(count);
    if (_slotSpheres.size() < count) _slotSpheres.resize(count);
    // The layers and the triggers decide which classes are paired at all, before any box is compared. Boxes go in
    // under their slots.
    _pairFinder.Begin();
    Collider* const* const colliders = _colliders.data();
    const GameObject* const* const objects = _colliderObjects.data();
    SlotState* const states = _slotStates.data();
    SlotSphere* const slotSpheres = _slotSpheres.data();
    PairFinder::SphereCursor cursor;
    const auto takeIn = [&](size_t slot) __attribute__((always_inline)) {
        const SlotState state = states[slot];
        if ((state.flags & SlotLive) == 0) return;
        const GameObject& object = *objects[slot];
        if (object.IsDestroyed()) return;
        // The layer is a plain field that anything may set: the class kept with it is worked out again when it
        // changed.
        uint32_t boxClass = state.boxClass;
        if (object.layer != state.layer) [[unlikely]] {
            boxClass = ClassOf(object.layer, (state.flags & SlotTrigger) != 0);
            states[slot].layer = object.layer;
            states[slot].boxClass = static_cast<uint8_t>(boxClass);
        }
        if ((state.flags & SlotCentredSphere) != 0) {
            // A sphere centred on its object (most colliders), from the transform and what is kept of it here,
            // without reading the collider; kept for the pair finder, which works out many boxes at once and leaves
            // out a sphere that is not finite, and for the pairs' tests.
            const SlotSphere sphere = CentredSphere(object, state.size);
            slotSpheres[slot] = sphere;
            _pairFinder.AddSphere(cursor, static_cast<uint32_t>(slot), boxClass);
        } else {
            _pairFinder.Settle(cursor);
            Bounds bounds;
            if (!AddLiveShape(*colliders[slot], bounds)) return;
            _pairFinder.Add(static_cast<uint32_t>(slot), bounds, boxClass);
        }
    };
    // Each object asked for ahead, but for the last few: in a big world the objects lie far apart in memory.
    const size_t prefetched = count > PrefetchAhead ? count - PrefetchAhead : 0;
    size_t slot = 0;
    for (; slot < prefetched; ++slot) {
        Prefetch(objects[slot + PrefetchAhead]);
        takeIn(slot);
    }
    for (; slot < count; ++slot)
        takeIn(slot);
    _pairFinder.Settle(cursor);

    // Classes meet only where one holds triggers, so a step without triggers finds no pairs.
    _current.clear();
    if (_meetsStale) UpdateMeets();
    _pairs.clear();
    _pairFinder.FindPairs(_meets, _slotSpheres.data(), _pairs);
    for (const BroadPhase::Pair& pair : _pairs) {
        // Two colliders of one object never overlap.
        if (_colliderObjects[pair.a] == _colliderObjects[pair.b] || !Overlaps(pair.a, pair.b)) continue;
        // The ids and generations do not change within the step, so they are read here, for the few pairs.
        Collider* low = _colliders[pair.a];
        Collider* high = _colliders[pair.b];
        if (high->_colliderId < low->_colliderId) std::swap(low, high);
        _current.push_back(
            {PairKey(low->_colliderId, high->_colliderId), low, high, low->_generation, high->_generation});
    }
    RadixSortByKey(_current, _sortScratch);

    // Both lists are sorted by pair, so one merge finds what ended and what began. A collider that stopped
    // taking part and came back since the last step has a new generation: its old overlap ended.
    _events.clear();
    _enters.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _overlaps.size() || j < _current.size()) {
        if (j == _current.size() || (i < _overlaps.size() && _overlaps[i].key < _current[j].key)) {
            _events.push_back({_overlaps[i].low, _overlaps[i].high, false});
            ++i;
        } else if (i == _overlaps.size() || _current[j].key < _overlaps[i].key) {
            _enters.push_back({_current[j].low, _current[j].high, true});
            ++j;
        } else {
            if (_overlaps[i].lowGeneration != _current[j].lowGeneration ||
                _overlaps[i].highGeneration != _current[j].highGeneration) {
                _events.push_back({_overlaps[i].low, _overlaps[i].high, false});
                _enters.push_back({_current[j].low, _current[j].high, true});
            }
            ++i;
            ++j;
        }
    }
    for (const TriggerEvent& exit : _events) {
        --exit.low->_overlapCount;
        --exit.high->_overlapCount;
    }
    for (const TriggerEvent& enter : _enters) {
        ++enter.low->_overlapCount;
        ++enter.high->_overlapCount;
    }
    _events.insert(_events.end(), _enters.begin(), _enters.end());
    // The new overlaps are recorded before any handler runs, so whatever the handlers do is seen next step.
    _overlaps.swap(_current);
}

bool PhysicsWorld::AddLiveShape(Collider& collider, Bounds& bounds) {
    WorldShape& shape = _liveShapes.emplace_back();
    if (!collider.ComputeWorldShapeAndBounds(shape, bounds)) {
        _liveShapes.pop_back();
        return false;
    }
    _slotShapes[collider._slot] = static_cast<uint32_t>(_liveShapes.size() - 1);
    return true;
}

WorldShape PhysicsWorld::LiveShape(uint32_t slot) const {
    if ((_slotStates[slot].flags & SlotCentredSphere) == 0) return _liveShapes[_slotShapes[slot]];
    return WorldShape::Sphere(_slotSpheres[slot].center, _slotSpheres[slot].radius);
}

bool PhysicsWorld::Overlaps(uint32_t slotA, uint32_t slotB) const {
    if ((_slotStates[slotA].flags & _slotStates[slotB].flags & SlotCentredSphere) != 0) {
        // The spheres' test of ShapesOverlap, without the whole shapes.
        const SlotSphere& a = _slotSpheres[slotA];
        const SlotSphere& b = _slotSpheres[slotB];
        const Vector3 offset = a.center - b.center;
        const float reach = a.radius + b.radius;
        return glm::dot(offset, offset) <= reach * reach;
    }
    return ShapesOverlap(LiveShape(slotA), LiveShape(slotB));
}

void PhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
    if (events.empty()) return;
    _queue.insert(_queue.end(), events.begin(), events.end());
    if (_delivering) return;
    _delivering = true;
    // By index: the queue may grow while handlers run.
    for (size_t i = 0; i < _queue.size(); ++i) {
        const TriggerEvent event = _queue[i];
        if (event.low == nullptr) continue;
        Notify(*event.low, *event.high, event.enter);
        if (_queue[i].low == nullptr) continue;
        Notify(*event.high, *event.low, event.enter);
    }
    _queue.clear();
    _delivering = false;
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
    GameObject& object = self.gameObject();
    if (object.IsDestroyed()) return;
    // A snapshot of the components: a handler may add components to this object.
    _listeners.clear();
    for (const auto& component : object.Components())
        _listeners.push_back(component.get());
    for (Component* component : _listeners) {
        if (!component->IsActiveAndEnabled() || object.IsDestroyed()) continue;
        if (enter) {
            Guarded(*component, "OnTriggerEnter", [&] { component->OnTriggerEnter(other); });
        } else {
            Guarded(*component, "OnTriggerExit", [&] { component->OnTriggerExit(other); });
        }
    }
}

} // namespace engine
