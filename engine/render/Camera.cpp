#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<uint64_t> nextCreationOrder{1};

} // namespace

Camera::Camera() : _creationOrder(nextCreationOrder++) {}

float Camera::aspect() const {
    return scene().screen.Aspect();
}

CameraPose Camera::Pose() const {
    CameraPose pose;
    pose.position = transform().Position();
    pose.rotation = transform().Rotation();
    pose.fieldOfView = fieldOfView;
    pose.nearClipPlane = nearClipPlane;
    pose.farClipPlane = farClipPlane;
    return pose;
}

Matrix4 Camera::ViewMatrix() const {
    return Pose().ViewMatrix();
}

Matrix4 Camera::ProjectionMatrix() const {
    return Pose().ProjectionMatrix(aspect());
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return Pose().WorldToScreenPoint(worldPoint, scene().screen);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return Pose().ScreenPointToRay(screenPoint, scene().screen);
}

bool Camera::Precedes(const Camera& a, const Camera& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a._creationOrder < b._creationOrder;
}

Camera* Camera::main(Scene& scene) {
    Camera* best = nullptr;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (best == nullptr || Precedes(*camera, *best)) best = camera;
    }
    return best;
}

void Camera::Awake() {
    // Registration only when the system exists: adding a system here could happen inside another
    // system's hook (an object built from a tween callback) while the scene walks its system list.
    if (auto* system = scene().GetSystem<CameraSystem>()) system->Register(*this);
}

} // namespace engine
