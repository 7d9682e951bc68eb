#include "game/world/MainCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"

#include <limits>

namespace game {

void MainCameraRig::Awake() {
    _camera = gameObject().GetComponent<engine::Camera>();
    if (!engine::Log::Assert(_camera != nullptr, "MainCameraRig: its object needs a Camera")) return;
    _camera->priority = std::numeric_limits<int>::min();
}

void MainCameraRig::LateUpdate() {
    if (_camera == nullptr) return;
    // The camera system settles the shown pose after LateUpdate; this follows it a frame behind,
    // which is what every reader of this camera sees during the next frame's updates anyway.
    const engine::CameraPose pose = engine::CameraSystem::Of(scene()).ViewPose();
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    _camera->fieldOfView = pose.fieldOfView;
    _camera->nearClipPlane = pose.nearClipPlane;
    _camera->farClipPlane = pose.farClipPlane;
}

} // namespace game
