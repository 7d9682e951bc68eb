/*
 * Works out a box collider's world shape and bounds from its size and transform. With a zero
 * centre, the Compute methods go through KeepMade, which refreshes shape, bounds and finite flag
 * together when an input's bits change, then read those members. An off-centre box bypasses them.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <bit>
#include <cstdint>

namespace engine {
namespace {

// Unlike ==, a NaN matches the same NaN, so it does not force a rebuild on every call; 0 and -0
// differ, which merely costs a rebuild.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) & SameBits(a.y, b.y) & SameBits(a.z, b.z);
}

} // namespace

bool BoxCollider::SameAsMade(const MadeFrom& now) const {
    // Number by number rather than as one block of memory: the numbers were just written one at a time, and a
    // read of the whole block would wait for them.
    return _hasMade && SameBits(now.position, _madeFrom.position) & SameBits(now.scale, _madeFrom.scale) &
                           SameBits(now.size, _madeFrom.size) & SameBits(now.rotation.x, _madeFrom.rotation.x) &
                           SameBits(now.rotation.y, _madeFrom.rotation.y) &
                           SameBits(now.rotation.z, _madeFrom.rotation.z) &
                           SameBits(now.rotation.w, _madeFrom.rotation.w);
}

void BoxCollider::KeepMade() const {
    const Transform& t = transform();
    const MadeFrom now{t.Position(), t.Rotation(), t.LossyScale(), size};
    if (SameAsMade(now)) return;
    // The absolute value keeps half extents non-negative under a mirroring scale: size 2 at scale
    // -3 gives 3.
    _made = WorldShape::Box(now.position, now.rotation, glm::abs(now.size * now.scale) * 0.5f);
    _madeFinite = _made.IsFinite();
    _madeBounds = _made.ComputeBounds();
    _madeFrom = now;
    _hasMade = true;
}

WorldShape BoxCollider::ComputeWorldShape() const {
    // MadeFrom does not record the centre, so the kept shape fits just the zero case.
    if (Center() != Vector3(0.0f)) {
        const Transform& t = transform();
        return WorldShape::Box(WorldCenter(), t.Rotation(), glm::abs(size * t.LossyScale()) * 0.5f);
    }
    KeepMade();
    return _made;
}

bool BoxCollider::ComputeWorldBounds(Bounds& bounds) const {
    if (Center() != Vector3(0.0f)) return Collider::ComputeWorldBounds(bounds);
    KeepMade();
    if (!_madeFinite) return false;
    bounds = _madeBounds;
    return true;
}

bool BoxCollider::ComputeWorldShapeAndBounds(WorldShape& shape, Bounds& bounds) const {
    if (Center() != Vector3(0.0f)) return Collider::ComputeWorldShapeAndBounds(shape, bounds);
    KeepMade();
    // Set before the finite check: on false the caller still gets the shape, while bounds stays
    // untouched.
    shape = _made;
    if (!_madeFinite) return false;
    bounds = _madeBounds;
    return true;
}

} // namespace engine
