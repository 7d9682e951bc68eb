#pragma once

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

struct Screen;

/// Where the scene is seen from: the pose a camera (or a blend of two) hands to the backend.
/// The view looks along the rotation's +z with +y up. Camera space follows OpenGL (x right, y up,
/// looking down -z), so ViewMatrix mirrors z, and the mirror
/// flips the winding of triangles the backend draws with it.
struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    /// World to camera space (OpenGL convention, see above).
    Matrix4 ViewMatrix() const;
    /// Camera space to clip space for a screen of `aspect` (width / height); depth maps to [-1, 1].
    Matrix4 ProjectionMatrix(float aspect) const;
    /// Pixels of `screen` with (0, 0) at the bottom left and y up; z is the distance in front of the
    /// view along its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint, const Screen& screen) const;
    /// The ray from the view's position through pixel (x, y) of `screen` (z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint, const Screen& screen) const;

    /// Interpolates position and clip planes linearly, rotation spherically; `t` clamped to [0, 1].
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);
};

} // namespace engine
