#pragma once

#include <cmath>

// The engine's math vocabulary: glm types under the names the game uses.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Rotation from Euler angles in degrees (x pitch, y yaw, z roll): roll first, then pitch, then yaw.
Quaternion QuaternionFromEuler(Vector3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of QuaternionFromEuler.
Vector3 EulerFromQuaternion(Quaternion rotation);
/// EulerFromQuaternion(rotation).y, the very same value, without working out the other two angles.
float YawFromQuaternion(Quaternion rotation);
/// Rotation that turns +z towards `forward` with +y as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
/// Rotation of `degrees` about `axis` (need not be unit length).
Quaternion AngleAxis(float degrees, Vector3 axis);

inline constexpr Vector3 Forward() {
    return {0, 0, 1};
}
inline constexpr Vector3 Up() {
    return {0, 1, 0};
}
inline constexpr Vector3 Right() {
    return {1, 0, 0};
}

float Clamp01(float value);
float Lerp(float from, float to, float t); ///< t clamped to [0, 1]
float LerpUnclamped(float from, float to, float t);
float InverseLerp(float from, float to, float value); ///< clamped to [0, 1]; 0 when from == to
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
/// Shortest signed difference in degrees from `current` to `target`, in [-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float from, float to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t); ///< t clamped to [0, 1]
/// Spherical interpolation between rotations; t clamped to [0, 1].
Quaternion Slerp(Quaternion from, Quaternion to, float t);
/// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
/// Length-checked normalisation: a vector shorter than 1e-5 gives zero.
inline Vector3 Normalized(Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0);
}
inline float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}
/// True when no component is NaN or infinite.
/// True when every component is finite.
inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace engine
