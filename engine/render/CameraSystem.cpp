/*
 * Tracks which camera should show and produces the pose to draw from. Register keeps the
 * candidates, AfterLateUpdate settles the choice and starts or advances a blend, and ViewPose
 * computes the result on demand from that state without changing it. The pose stored at the end of
 * AfterLateUpdate is both the start of the next blend and the fallback when the shown camera is
 * gone.
 */
#include "engine/render/CameraSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {
namespace {

// Ease in and out (smoothstep): starts and ends at rest, half way at t = 0.5.
float EaseInOut(float t) {
    t = Clamp01(t);
    // At t = 0.25 this gives 0.0625 × 2.5 = 0.15625, still behind a linear blend.
    return t * t * (3.0f - 2.0f * t);
}

bool Showable(const Camera& camera) {
    return camera.IsActiveAndEnabled() && !camera.gameObject().IsDestroyed();
}

} // namespace

CameraSystem::CameraSystem(Scene& scene) : SceneSystem(scene) {
    for (Camera* camera : scene.FindObjectsOfType<Camera>(true))
        Register(*camera);
}

CameraSystem& CameraSystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<CameraSystem>();
}

void CameraSystem::Register(Camera& camera) {
    const uint64_t order = camera.CreationOrder();
    auto at = std::lower_bound(_cameras.begin(), _cameras.end(), order,
                               [](const Entry& entry, uint64_t value) { return entry.creationOrder < value; });
    // A camera the constructor found may register again from its Awake; an equal creation order
    // marks it as already listed.
    if (at != _cameras.end() && at->creationOrder == order) return;
    _cameras.insert(at, Entry{Ref<Camera>(&camera), order});
}

Camera* CameraSystem::SelectLive() const {
    Camera* best = nullptr;
    for (const Entry& entry : _cameras) {
        Camera* camera = entry.camera.Get();
        if (camera == nullptr || !Showable(*camera)) continue;
        if (best == nullptr || Camera::Precedes(*camera, *best)) best = camera;
    }
    return best;
}

void CameraSystem::AfterLateUpdate(float dt) {
    std::erase_if(_cameras, [](const Entry& entry) { return !entry.camera; });

    Camera* chosen = SelectLive();
    if (chosen != _shown.Get()) {
        // Blend from what the player saw last frame, even when that was itself mid-blend or its
        // camera is gone, so the view never jumps.
        if (chosen != nullptr && _everShown) {
            // Elapsed time stays at 0 on the frame of the switch, so the weight is 0 and that
            // frame repeats the last pose.
            _blendFrom = _lastPose;
            _blendElapsed = 0.0f;
            // A blendSeconds of zero or less cuts straight to the new camera, so no blend starts
            // with a zero divisor in BlendWeight.
            _blending = blendSeconds > 0.0f;
        } else {
            _blending = false;
        }
        _shown = Ref<Camera>(chosen);
        if (chosen != nullptr) _everShown = true;
    } else if (_blending) {
        _blendElapsed += dt;
        if (_blendElapsed >= blendSeconds) _blending = false;
    }
    // Has to come last: ViewPose reads the shown camera and blend fields settled above, and the
    // next switch blends from this result.
    _lastPose = ViewPose();
}

Camera* CameraSystem::ShownCamera() const {
    if (!_everShown) return SelectLive();
    return _shown.Get();
}

float CameraSystem::BlendWeight() const {
    if (!_blending) return 1.0f;
    return EaseInOut(_blendElapsed / blendSeconds);
}

CameraPose CameraSystem::ViewPose() const {
    if (!_everShown) {
        Camera* live = SelectLive();
        return live != nullptr ? live->Pose() : _lastPose;
    }
    Camera* shown = _shown.Get();
    if (shown == nullptr) return _lastPose;
    if (!_blending) return shown->Pose();
    return CameraPose::Blend(_blendFrom, shown->Pose(), BlendWeight());
}

Vector3 CameraSystem::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewPose().WorldToScreenPoint(worldPoint, scene().screen);
}

Ray CameraSystem::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewPose().ScreenPointToRay(screenPoint, scene().screen);
}

} // namespace engine
