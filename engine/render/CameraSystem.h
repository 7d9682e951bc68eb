#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/CameraPose.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Scene;

/// Chooses the camera that shows the scene and blends the view when it changes. After every
/// LateUpdate (so followers have moved) it picks the shown camera (Camera::Precedes); when that is a
/// different camera from the last frame, the view eases in and out over `blendSeconds` of game time
/// from the pose shown last frame to the new camera's live pose. The first camera ever shown cuts in.
/// With no camera left the last pose holds.
class CameraSystem : public SceneSystem {
public:
    explicit CameraSystem(Scene& scene);

    /// The scene's camera system, added on first use. Do not call it first from inside a system hook;
    /// the backend and the world builder create it before the first frame.
    static CameraSystem& Of(Scene& scene);

    /// Length of the blend between two shown cameras, seconds of game time.
    float blendSeconds = 0.5f;

    void AfterLateUpdate(float dt) override;

    /// The camera chosen at the last frame's end (it may have been switched off since); before the
    /// first frame, the live choice. Null when none.
    Camera* ShownCamera() const;
    /// The pose the backend draws: the shown camera's live pose, or mid-blend the eased mix of the
    /// pose shown before the switch and that live pose; the last shown pose when no camera is left.
    CameraPose ViewPose() const;
    /// True while a switch blend runs.
    bool IsBlending() const { return _blending; }
    /// Eased blend weight of the new camera in [0, 1]; 1 when not blending.
    float BlendWeight() const;

    /// Screen pixels of a world point through the pose shown now (see CameraPose::WorldToScreenPoint).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world ray through a screen pixel of the pose shown now.
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    /// Called by Camera::Awake; cameras that exist when the system is made are found by it.
    void Register(Camera& camera);

private:
    Camera* SelectLive() const;

    struct Entry {
        Ref<Camera> camera;
        uint64_t creationOrder;
    };
    std::vector<Entry> _cameras; ///< by creation order; dead entries pruned in AfterLateUpdate
    Ref<Camera> _shown;
    bool _everShown = false;
    CameraPose _lastPose; ///< what was shown at the end of the last frame
    CameraPose _blendFrom;
    float _blendElapsed = 0.0f;
    bool _blending = false;
};

} // namespace engine
