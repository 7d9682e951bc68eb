#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// Component-wise division where a zero scale gives zero instead of infinity.
Vector3 DivideScale(Vector3 value, Vector3 scale) {
    const auto divide = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

} // namespace

[[gnu::always_inline]] inline Vector3 Transform::PointUpTheChain(const Transform* from, Vector3 point) {
    // Up the chain, each transform taking the point into its parent's space; a plain one (a group that only
    // places its members) only moves it.
    for (const Transform* t = from; t != nullptr; t = t->_parent)
        point = t->_plain ? t->_localPosition + point : t->_localPosition + t->_localRotation * (t->_localScale * point);
    return point;
}

void Transform::ForgetWorld() {
    _kept = 0;
    if (_keptBelow != 0) ForgetBelow();
}

template <class Visit>
void Transform::ForEachMarkedChild(uint8_t marked, Visit&& visit) {
    // Of the first children only those marked, by the set bits, lowest first; the rest all, when the top bit is
    // set. A mark may outlast a child that left, so each index is held to the count.
    const size_t count = _children.size();
    for (unsigned low = marked & 0x7fu; low != 0; low &= low - 1) {
        const auto i = static_cast<size_t>(std::countr_zero(low));
        if (i < count) visit(*_children[i]);
    }
    if ((marked & 0x80) != 0) {
        for (size_t i = 7; i < count; ++i)
            visit(*_children[i]);
    }
}

void Transform::ForgetBelow() {
    // Only branches that may hold a kept value are visited; a transform's own moves clear its own.
    const uint8_t marked = _keptBelow;
    _keptBelow = 0;
    _placedBelow = 0;
    ForEachMarkedChild(marked, [](Transform& child) {
        if (child._kept != 0 || child._keptBelow != 0) child.ForgetWorld();
    });
}

bool Transform::KeepsOrigin(Vector3 scale, Quaternion rotation) {
    // Scaled, the origin's parts stay +0 for a finite factor without a sign. Turned, each part of the point is
    // +0 plus a sum of products of zeros with finite numbers, a zero of either sign, which makes +0.
    const auto unsignedFinite = [](float value) { return !std::signbit(value) && std::isfinite(value); };
    return unsignedFinite(scale.x) && unsignedFinite(scale.y) && unsignedFinite(scale.z) &&
           std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
           std::isfinite(rotation.w);
}

void Transform::ForgetPlacesBelow() {
    // Only branches that may hold a kept position are visited; what else they keep stays, and so do their marks
    // in _keptBelow. A branch that still keeps a position afterwards is marked again.
    const uint8_t marked = _placedBelow;
    _placedBelow = 0;
    // At the root, or under a group at the root that only places, the chain takes a child at this one's origin
    // (which the turn and scale leave at +0) to this one's position plus +0, plus the group's: two additions, the
    // very ones KeepPosition would make for it (a fish's sensing volume, read by every physics step).
    const bool carries = _keepsOrigin && (_parent == nullptr || _parent->PlacesOnly());
    Vector3 origin{0.0f};
    if (carries) {
        origin = _localPosition + Vector3(0.0f);
        if (_parent != nullptr) origin = _parent->_localPosition + origin;
    }
    ForEachMarkedChild(marked, [this, carries, origin](Transform& child) {
        if (carries && (child._kept & KeptPosition) != 0 && child.AtOrigin()) {
            child._worldPosition = origin;
        } else {
            child._kept &= static_cast<uint8_t>(~KeptPosition);
        }
        if (child._placedBelow != 0) child.ForgetPlacesBelow();
        if ((child._kept & KeptPosition) != 0 || child._placedBelow != 0) _placedBelow |= child._siblingBit;
    });
}

void Transform::Keep(uint8_t kept) const {
    _kept |= kept;
    // Each transform above marks the branch it leads to, for a position in both marks; one already marked has
    // its own branch marked too.
    const bool placed = (kept & KeptPosition) != 0;
    for (const Transform* t = this; t->_parent != nullptr; t = t->_parent) {
        Transform& parent = *t->_parent;
        if (((placed ? parent._placedBelow : parent._keptBelow) & t->_siblingBit) != 0) break;
        parent._keptBelow |= t->_siblingBit;
        if (placed) parent._placedBelow |= t->_siblingBit;
    }
}

void Transform::KeepPosition() const {
    // The chain's point written where it is kept, rather than handed back through a call.
    _worldPosition = PointUpTheChain(_parent, _localPosition);
    Keep(KeptPosition);
}

void Transform::KeepRotation() const {
    _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
    Keep(KeptRotation);
}

void Transform::SetRotation(Quaternion rotation) {
    const Quaternion normalized = glm::normalize(rotation);
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * normalized) : normalized;
    TurnedOrScaled();
}

void Transform::KeepScale() const {
    _lossyScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
    Keep(KeptScale);
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vector4(_localPosition, 1.0f);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return PointUpTheChain(this, localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    if (_plain) return inParent - _localPosition;
    const Vector3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    return DivideScale(unrotated, _localScale);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    const Vector3 direction = worldPoint - Position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

void Transform::NotifySubtreeMoved() {
    // Everything below now sits under another parent, so a listener deeper down may depend on it too (a
    // widget laid out in the rectangle of a plain object that moved to another panel).
    if (_listener != nullptr) _listener->OnTransformMoved();
    for (Transform* child : _children)
        child->NotifySubtreeMoved();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Assert(false, "Transform::SetParent: a transform cannot become a child of its own descendant");
        return;
    }
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (_parent != nullptr) {
        // The children after this one move up a place, and so do their bits in the parent's marks.
        std::vector<Transform*>& siblings = _parent->_children;
        const size_t from = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
        if (from < siblings.size()) siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
        for (size_t i = from; i < siblings.size(); ++i) {
            Transform* sibling = siblings[i];
            sibling->_siblingBit = BitOfChild(i);
            if (sibling->_kept != 0 || sibling->_keptBelow != 0) _parent->_keptBelow |= sibling->_siblingBit;
            if ((sibling->_kept & KeptPosition) != 0 || sibling->_placedBelow != 0)
                _parent->_placedBelow |= sibling->_siblingBit;
        }
    }
    _parent = parent;
    if (_parent != nullptr) {
        _siblingBit = BitOfChild(_parent->_children.size());
        _parent->_children.push_back(this);
    }
    _gameObject->scene().NoteHierarchyChanged();
    // The kept world values were the old chain's, and only the old chain knows to tell of its moves.
    Moved();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        _localScale = DivideScale(scale, _parent ? _parent->LossyScale() : Vector3(1.0f));
        TurnedOrScaled();
    }
    NotifySubtreeMoved();
    // Under an inactive parent the object stops being active in the hierarchy, and back.
    _gameObject->RefreshHierarchyActivity();
}

} // namespace engine
