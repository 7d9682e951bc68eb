#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Squared lengths below this are treated as a point; far below any size the game uses, so a capsule with
// a radius of a hundredth of a unit keeps its full precision.
constexpr float DegenerateLengthSquared = 1e-24f;

struct SegmentPoints {
    Vector3 onFirst;
    Vector3 onSecond;
};

// Closest points of the segments p1-q1 and p2-q2 (Ericson, Real-Time Collision Detection, 5.1.9).
SegmentPoints ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= DegenerateLengthSquared && e <= DegenerateLengthSquared) return {p1, p2};
    if (a <= DegenerateLengthSquared) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= DegenerateLengthSquared) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

// A capsule seen in a box's own frame: the box spans [-halfExtents, halfExtents].
struct LocalSegment {
    Vector3 start;
    Vector3 delta;
};

LocalSegment ToBoxFrame(const WorldShape& capsule, const WorldShape& box) {
    const auto local = [&box](Vector3 p) {
        const Vector3 offset = p - box.center;
        return Vector3(glm::dot(offset, box.axes[0]), glm::dot(offset, box.axes[1]), glm::dot(offset, box.axes[2]));
    };
    const Vector3 start = local(capsule.center - capsule.halfSegment);
    return {start, local(capsule.center + capsule.halfSegment) - start};
}

float DistanceSquaredToBox(Vector3 p, Vector3 h) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::max(std::abs(p[i]) - h[i], 0.0f);
        sum += excess * excess;
    }
    return sum;
}

struct SegmentBoxClosest {
    float t = 0.0f;
    float distanceSquared = 0.0f;
};

// The point of a segment nearest to a box centred at the origin. The squared distance along the segment is a
// convex piecewise quadratic whose pieces change where the segment crosses a face plane; each piece is minimised
// exactly, which stays precise for tiny and huge shapes alike.
SegmentBoxClosest ClosestOfSegmentToBox(const LocalSegment& segment, Vector3 h) {
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (segment.delta[i] == 0.0f) continue;
        for (const float plane : {-h[i], h[i]}) {
            const float t = (plane - segment.start[i]) / segment.delta[i];
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    // At most eight values: an insertion sort (std::sort here trips GCC 12's array-bounds warning).
    for (int i = 1; i < count; ++i) {
        const float value = breaks[i];
        int j = i;
        for (; j > 0 && breaks[j - 1] > value; --j)
            breaks[j] = breaks[j - 1];
        breaks[j] = value;
    }

    SegmentBoxClosest best;
    best.distanceSquared = std::numeric_limits<float>::infinity();
    for (int k = 0; k + 1 < count; ++k) {
        const float from = breaks[k];
        const float to = breaks[k + 1];
        const float middle = (from + to) * 0.5f;
        float a = 0.0f;
        float b = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float p = segment.start[i] + segment.delta[i] * middle;
            float plane;
            if (p > h[i]) {
                plane = h[i];
            } else if (p < -h[i]) {
                plane = -h[i];
            } else {
                continue;
            }
            a += segment.delta[i] * segment.delta[i];
            b += segment.delta[i] * (segment.start[i] - plane);
        }
        const float t = a > 0.0f ? std::clamp(-b / a, from, to) : from;
        const float distanceSquared = DistanceSquaredToBox(segment.start + segment.delta * t, h);
        if (distanceSquared < best.distanceSquared) best = {t, distanceSquared};
    }
    return best;
}

Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return glm::clamp(p, -h, h);
}

// Clips the segment against the box's three slabs; true when some part of it is inside.
bool SegmentEntersBox(const LocalSegment& segment, Vector3 h) {
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (segment.delta[i] == 0.0f) {
            if (std::abs(segment.start[i]) > h[i]) return false;
            continue;
        }
        float enter = (-h[i] - segment.start[i]) / segment.delta[i];
        float leave = (h[i] - segment.start[i]) / segment.delta[i];
        if (enter > leave) std::swap(enter, leave);
        low = std::max(low, enter);
        high = std::min(high, leave);
        if (low > high) return false;
    }
    return true;
}

Vector3 AnyPerpendicular(Vector3 v) {
    const Vector3 other = std::abs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

bool CapsuleCapsule(const WorldShape& moving, const WorldShape& fixed, Vector3* normal, float* depth) {
    const float reach = moving.radius + fixed.radius;
    Vector3 onMoving = moving.center;
    Vector3 onFixed = fixed.center;
    if (moving.halfSegment != Vector3(0.0f) || fixed.halfSegment != Vector3(0.0f)) {
        const SegmentPoints closest =
            ClosestPointsOfSegments(moving.center - moving.halfSegment, moving.center + moving.halfSegment,
                                    fixed.center - fixed.halfSegment, fixed.center + fixed.halfSegment);
        onMoving = closest.onFirst;
        onFixed = closest.onSecond;
    }
    const Vector3 offset = onMoving - onFixed;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > reach * reach) return false;
    if (normal == nullptr) return true;
    const float distance = std::sqrt(distanceSquared);
    if (distance > 0.0f) {
        *normal = offset / distance;
    } else {
        // Core segments cross: push sideways off the fixed capsule's axis (or straight up off a sphere).
        const float axisLength = glm::length(fixed.halfSegment);
        *normal = axisLength > 0.0f ? AnyPerpendicular(fixed.halfSegment / axisLength) : Vector3(0, 1, 0);
    }
    *depth = reach - distance;
    return true;
}

bool CapsuleBox(const WorldShape& capsule, const WorldShape& box, Vector3* normal, float* depth) {
    const LocalSegment segment = ToBoxFrame(capsule, box);
    const Vector3 h = box.halfExtents;
    const SegmentBoxClosest closest = ClosestOfSegmentToBox(segment, h);
    const float r = capsule.radius;
    if (closest.distanceSquared > r * r) return false;
    if (normal == nullptr) return true;

    const Vector3 onSegment = segment.start + segment.delta * closest.t;
    const float distance = std::sqrt(closest.distanceSquared);
    Vector3 localNormal;
    // A segment that enters the box can still show a tiny distance from rounding at the face it crosses, and a
    // near-zero distance gives no usable direction: both leave through a face instead.
    if (distance > r * 1e-3f && !SegmentEntersBox(segment, h)) {
        localNormal = (onSegment - ClampToBox(onSegment, h)) / distance;
        *depth = r - distance;
    } else {
        // The core segment reaches inside the box: leave through the face that needs the shortest move.
        const Vector3 end = segment.start + segment.delta;
        const Vector3 low = glm::min(segment.start, end);
        const Vector3 high = glm::max(segment.start, end);
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            const float outPositive = h[i] - low[i] + r;
            const float outNegative = high[i] + h[i] + r;
            if (outPositive < best) {
                best = outPositive;
                localNormal = Vector3(0.0f);
                localNormal[i] = 1.0f;
            }
            if (outNegative < best) {
                best = outNegative;
                localNormal = Vector3(0.0f);
                localNormal[i] = -1.0f;
            }
        }
        *depth = best;
    }
    *normal = box.axes[0] * localNormal.x + box.axes[1] * localNormal.y + box.axes[2] * localNormal.z;
    return true;
}

// Separating-axis test of two oriented boxes; with `normal` it also finds the axis of least overlap.
bool BoxBox(const WorldShape& moving, const WorldShape& fixed, Vector3* normal, float* depth) {
    const Vector3 between = moving.center - fixed.center;
    float bestOverlap = std::numeric_limits<float>::infinity();
    Vector3 bestAxis(0, 1, 0);
    const auto test = [&](Vector3 axis, bool edgeAxis) {
        const float lengthSquared = glm::dot(axis, axis);
        if (lengthSquared < 1e-10f) return true; // parallel edges: the face axes decide
        axis /= std::sqrt(lengthSquared);
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reach += moving.halfExtents[i] * std::abs(glm::dot(moving.axes[i], axis));
            reach += fixed.halfExtents[i] * std::abs(glm::dot(fixed.axes[i], axis));
        }
        const float distance = glm::dot(between, axis);
        const float overlap = reach - std::abs(distance);
        if (overlap < 0.0f) return false;
        // Face axes win near-ties so that a box resting on a face is pushed straight off it.
        const float biased = edgeAxis ? overlap * 1.05f + 1e-6f : overlap;
        if (biased < bestOverlap) {
            bestOverlap = overlap;
            bestAxis = distance >= 0.0f ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(moving.axes[i], false) || !test(fixed.axes[i], false)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(moving.axes[i], fixed.axes[j]), true)) return false;
        }
    }
    if (normal != nullptr) {
        *normal = bestAxis;
        *depth = bestOverlap;
    }
    return true;
}

bool Resolve(const WorldShape& moving, const WorldShape& fixed, Vector3* normal, float* depth) {
    if (moving.kind == ShapeKind::Capsule && fixed.kind == ShapeKind::Capsule) {
        return CapsuleCapsule(moving, fixed, normal, depth);
    }
    if (moving.kind == ShapeKind::Capsule) return CapsuleBox(moving, fixed, normal, depth);
    if (fixed.kind == ShapeKind::Capsule) {
        if (!CapsuleBox(fixed, moving, normal, depth)) return false;
        if (normal != nullptr) *normal = -*normal;
        return true;
    }
    return BoxBox(moving, fixed, normal, depth);
}

} // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape shape;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

WorldShape WorldShape::Capsule(Vector3 center, Vector3 halfSegment, float radius) {
    WorldShape shape = Sphere(center, radius);
    shape.halfSegment = halfSegment;
    return shape;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    const glm::mat3 basis = glm::mat3_cast(rotation);
    for (int i = 0; i < 3; ++i)
        shape.axes[i] = basis[i];
    shape.halfExtents = halfExtents;
    return shape;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule && a.halfSegment == Vector3(0.0f) &&
        b.halfSegment == Vector3(0.0f)) {
        const Vector3 offset = a.center - b.center;
        const float reach = a.radius + b.radius;
        return glm::dot(offset, offset) <= reach * reach;
    }
    return Resolve(a, b, nullptr, nullptr);
}

bool ShapePenetration(const WorldShape& moving, const WorldShape& fixed, Vector3& normal, float& depth) {
    return Resolve(moving, fixed, &normal, &depth);
}

} // namespace engine
