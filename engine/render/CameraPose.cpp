/*
 * Converts between world space, camera space and screen pixels for one view, and mixes two views.
 * The point and ray conversions skip the matrices and work with z forward, scaled by the tangent
 * of half the vertical field of view. Given the same screen, the ray through a projected point's
 * pixel leads back to that point when it lies in front of the view.
 */
#include "engine/render/CameraPose.h"

#include "engine/core/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

// Camera-local coordinates (x right, y up, z forward) of a world point.
Vector3 ToLocal(const CameraPose& pose, Vector3 worldPoint) {
    return glm::inverse(pose.rotation) * (worldPoint - pose.position);
}

float TanHalfFov(float fieldOfViewDegrees) {
    return std::tan(fieldOfViewDegrees * Deg2Rad * 0.5f);
}

} // namespace

Matrix4 CameraPose::ViewMatrix() const {
    // Inverting translation × rotation gives world to local; the mirror multiplies from the left
    // so that it flips camera z, not world z.
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    // OpenGL's camera looks down -z; ours looks down +z, so z is mirrored.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 CameraPose::ProjectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vector3 CameraPose::WorldToScreenPoint(Vector3 worldPoint, const Screen& screen) const {
    const Vector3 local = ToLocal(*this, worldPoint);
    const float tanHalf = TanHalfFov(fieldOfView);
    // A point in the camera's plane has no projection; nudge it forward rather than divide by zero.
    const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // With a 90 degree field of view tanHalf is 1, so a local point (0, 5, 10) gets ndcY 0.5 and
    // lands at 0.75 of the height, pixel 810 of 1080. Behind the view the negative depth mirrors x
    // and y, so callers need to look at the sign of z.
    const float ndcY = local.y / (depth * tanHalf);
    const float ndcX = local.x / (depth * tanHalf * screen.Aspect());
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screen.width),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.height), local.z};
}

Ray CameraPose::ScreenPointToRay(Vector3 screenPoint, const Screen& screen) const {
    // A width or height of zero counts as one pixel, so the divisions below have a nonzero
    // divisor.
    const float width = screen.width > 0 ? static_cast<float>(screen.width) : 1.0f;
    const float height = screen.height > 0 ? static_cast<float>(screen.height) : 1.0f;
    const float tanHalf = TanHalfFov(fieldOfView);
    const float ndcX = screenPoint.x / width * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / height * 2.0f - 1.0f;
    const Vector3 local(ndcX * tanHalf * screen.Aspect(), ndcY * tanHalf, 1.0f);
    return {position, glm::normalize(rotation * local)};
}

CameraPose CameraPose::Blend(const CameraPose& from, const CameraPose& to, float t) {
    CameraPose blended;
    blended.position = Lerp(from.position, to.position, t);
    blended.rotation = Slerp(from.rotation, to.rotation, t);
    blended.fieldOfView = Lerp(from.fieldOfView, to.fieldOfView, t);
    blended.nearClipPlane = Lerp(from.nearClipPlane, to.nearClipPlane, t);
    blended.farClipPlane = Lerp(from.farClipPlane, to.farClipPlane, t);
    return blended;
}

} // namespace engine
