/*
 * Converts between Euler degrees and quaternions, and interpolates, steps and compares numbers,
 * vectors and rotations. Angles are degrees at the interface and radians only around the glm
 * calls. Building and extraction share the YXZ order, so changing one side means changing the
 * other.
 */
#include "engine/core/Math.h"

#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270, while 725 gives 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion QuaternionFromEuler(Vector3 degrees) {
    // q = yaw * pitch * roll applied to a vector rotates by roll, then pitch, then yaw.
    const Quaternion yaw = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion pitch = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion roll = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return yaw * pitch * roll;
}

Vector3 EulerFromQuaternion(Quaternion rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    // Extracted pitch lies within 90 degrees of level, so (100, 0, 0) comes back as (80, 180,
    // 180), the same rotation in other angles.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {Wrap360(pitch * Rad2Deg), Wrap360(yaw * Rad2Deg), Wrap360(roll * Rad2Deg)};
}

float YawFromQuaternion(Quaternion rotation) {
    // The yaw the YXZ extraction takes, from the same two entries of the same matrix.
    const Matrix4 matrix = glm::mat4_cast(glm::normalize(rotation));
    return Wrap360(glm::atan2<float, glm::defaultp>(matrix[2][0], matrix[2][2]) * Rad2Deg);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3(0)) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    // When `up` is parallel to `forward`, as when looking straight up, their cross product
    // vanishes and the x axis stands in.
    if (glm::length(r) < 1e-5f) r = glm::cross(Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == Vector3(0)) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

float InverseLerp(float from, float to, float value) {
    // Avoids dividing by zero. A reversed range works too: from 10 to 0, the value 2.5 gives 0.75.
    if (from == to) return 0.0f;
    return Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself makes repeated steps end exactly on it instead of swinging
    // around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; an exact half turn stays
    // +180.
    float delta = Wrap360(target - current);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + DeltaAngle(from, to) * Clamp01(t);
}
Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * Clamp01(t);
}
Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

float Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negation are the same rotation, hence fabs; the cap keeps rounding from
    // pushing acos out of its domain.
    const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(dot) * Rad2Deg;
}

} // namespace engine
