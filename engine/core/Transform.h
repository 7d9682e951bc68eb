#pragma once

#include "engine/core/Math.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

/// Told when a Transform's local position is written or its parent changes (see Transform::SetListener).
class TransformListener {
public:
    virtual void OnTransformMoved() = 0;

protected:
    ~TransformListener() = default;
};

/// Position, rotation and scale of a game object, relative to its parent.
/// World values are derived from the parent chain, and the world position, rotation and scale are kept
/// once worked out until a local value of this transform or of one above it changes; a kept value is the
/// very one the chain gives, so reading it changes no result.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { Place(position); }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        _localRotation = glm::normalize(rotation);
        TurnedOrScaled();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) {
        _localScale = scale;
        TurnedOrScaled();
    }
    /// Local Euler angles in degrees (x pitch, y yaw, z roll), each in [0, 360).
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) {
        _localRotation = QuaternionFromEuler(degrees);
        TurnedOrScaled();
    }

    Vector3 Position() const {
        if ((_kept & KeptPosition) == 0) KeepPosition();
        return _worldPosition;
    }
    void SetPosition(Vector3 position) {
        // Under a parent at the root that only places (a group of objects), the point in its space is at hand.
        if (_parent == nullptr) {
            Place(position);
        } else if (_parent->PlacesOnly()) {
            Place(position - _parent->_localPosition);
        } else {
            Place(_parent->InverseTransformPoint(position));
        }
    }
    Quaternion Rotation() const {
        if ((_kept & KeptRotation) == 0) KeepRotation();
        return _worldRotation;
    }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    /// World scale as the product of the local scales up the chain (ignores rotation skew).
    Vector3 LossyScale() const {
        if ((_kept & KeptScale) == 0) KeepScale();
        return _lossyScale;
    }

    Vector3 Forward() const { return Rotation() * engine::Forward(); }
    Vector3 Right() const { return Rotation() * engine::Right(); }
    Vector3 Up() const { return Rotation() * engine::Up(); }

    Matrix4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

    /// Moves by `delta` in world space.
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    /// Turns so that forward points at `worldPoint`.
    void LookAt(Vector3 worldPoint, Vector3 up = engine::Up());

    Transform* Parent() const { return _parent; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    bool IsChildOf(const Transform& ancestor) const;

    /// The one listener told of moves (a widget's layout); null for none. The listener outlives its hold.
    void SetListener(TransformListener* listener) {
        _listener = listener;
    }

private:
    enum Kept : uint8_t { KeptPosition = 1, KeptRotation = 2, KeptScale = 4 };

    void NotifySubtreeMoved();
    /// The local rotation or scale changed: whether the transform is plain is worked out again, and the world
    /// values kept here and below are stale.
    void TurnedOrScaled() {
        _plain = _localScale == Vector3(1.0f) && _localRotation == Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        _keepsOrigin = _plain || KeepsOrigin(_localScale, _localRotation);
        Moved();
    }
    /// A local value changed: the world values kept here and below are stale.
    void Moved() {
        if (_kept != 0 || _keptBelow != 0) ForgetWorld();
    }
    /// Sets the local position: every world position below is stale; world rotations and scales, here and below,
    /// do not depend on it and stay kept. At the root, or under a group at the root that only places, the world
    /// position is at most one addition away, the very one the chain gives: it is kept at once, so the readers of
    /// a moving object (the physics step) find it at hand. Deeper down it is worked out when asked. A listener, if
    /// any, is told last.
    void Place(Vector3 local) {
        // The parent's fields are read before the flags are written, which the compiler must assume may alias them.
        Transform* const parent = _parent;
        _localPosition = local;
        if (parent == nullptr) {
            _worldPosition = local;
            _kept |= KeptPosition;
        } else if (parent->PlacesOnly()) {
            _worldPosition = parent->_localPosition + local;
            _kept |= KeptPosition;
            // A parent marked once stays marked while this one moves: its line is only read.
            if ((parent->_placedBelow & _siblingBit) == 0) {
                parent->_keptBelow |= _siblingBit;
                parent->_placedBelow |= _siblingBit;
            }
        } else {
            _kept &= static_cast<uint8_t>(~KeptPosition);
        }
        if (_placedBelow != 0) ForgetPlacesBelow();
        if (_listener != nullptr) _listener->OnTransformMoved();
    }
    /// Whether scaling by `scale` and then turning by `rotation` takes the point (+0, +0, +0) to itself, bit for bit:
    /// every scale factor finite without a sign, every part of the turn finite.
    static bool KeepsOrigin(Vector3 scale, Quaternion rotation);
    /// At (+0, +0, +0) in its parent's space, bit for bit.
    bool AtOrigin() const {
        return (std::bit_cast<uint32_t>(_localPosition.x) | std::bit_cast<uint32_t>(_localPosition.y) |
                std::bit_cast<uint32_t>(_localPosition.z)) == 0;
    }
    /// At the root with neither a turn nor a scale: a point in its space is the world point less its position.
    bool PlacesOnly() const { return _plain && _parent == nullptr; }
    void ForgetWorld();
    void ForgetBelow();
    /// Forgets the world positions kept below, and only those; the kept position of a child at this one's origin
    /// follows instead, where that takes no more than the chain's own additions.
    void ForgetPlacesBelow();
    /// Calls `visit` with each child that `marked` (a _keptBelow or _placedBelow) stands for.
    template <class Visit>
    void ForEachMarkedChild(uint8_t marked, Visit&& visit);
    /// The bit of _keptBelow that stands for the child at `index`.
    static uint8_t BitOfChild(size_t index) { return index < 7 ? static_cast<uint8_t>(1u << index) : 0x80; }
    /// Records that a world value is kept here, so the transforms above know to tell this one of moves.
    void Keep(uint8_t kept) const;
    void KeepPosition() const;
    /// `point` taken from the space of `from` to the world (unchanged for null).
    static Vector3 PointUpTheChain(const Transform* from, Vector3 point);
    void KeepRotation() const;
    void KeepScale() const;

    // What a step over many moving objects reads and writes comes first, in 56 bytes: the parent, the position,
    // the kept position and scale, the flags and the listener (the object lays them in one cache line with its
    // layer and activity). The rest is read when turning, scaling or walking the tree.
    Transform* _parent = nullptr;
    Vector3 _localPosition{0.0f};
    mutable Vector3 _worldPosition{0.0f};
    mutable Vector3 _lossyScale{1.0f};
    mutable uint8_t _kept : 3 = 0; // Kept bits of the world values held above
    // Without a turn or a scale of its own (only a position): turning by the identity and scaling by one would
    // change no value, so a point is only moved.
    bool _plain : 1 = true;
    // Its scale and turn take its origin to its origin exactly (see KeepsOrigin): a child there lies where this one
    // does, so its kept position can follow this one's moves (see ForgetPlacesBelow).
    bool _keepsOrigin : 1 = true;
    // Which children may hold a kept world value, themselves or below: child i < 7 by bit i, the rest together
    // by the top bit. A turn or a scale visits only those, not every child (a fish's look, its shadow).
    mutable uint8_t _keptBelow = 0;
    // The same for kept world positions alone, always among those of _keptBelow: a move visits only these, so
    // the children that keep only a turn or a scale (a drawn look) are not read when their parent swims.
    mutable uint8_t _placedBelow = 0;
    uint8_t _siblingBit = 0; // this transform's bit in its parent's _keptBelow and _placedBelow
    TransformListener* _listener = nullptr; // asked of on every move, so it lies beside the position
    Vector3 _localScale{1.0f};
    GameObject* _gameObject;
    std::vector<Transform*> _children;
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
