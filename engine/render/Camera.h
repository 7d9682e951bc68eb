#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraPose.h"
#include "engine/render/Ray.h"

#include <cstdint>

namespace engine {

class Scene;

/// A view into the scene, as state: the backend draws through CameraSystem::ViewPose. The camera
/// looks along its transform's forward (+z); its aspect is the scene's screen.
class Camera : public Component {
public:
    Camera();

    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Among the enabled cameras on active objects the highest priority shows; ties go to the older camera.
    int priority = 0;

    /// The scene's screen width / height.
    float aspect() const;
    /// This camera's own pose (its transform and lens), unblended.
    CameraPose Pose() const;
    /// World to camera space; see CameraPose::ViewMatrix.
    Matrix4 ViewMatrix() const;
    /// Camera to clip space at the current aspect.
    Matrix4 ProjectionMatrix() const;
    /// Screen pixels, y up from the bottom, z = distance along the view; see CameraPose.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world ray through a screen pixel.
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    /// The camera that shows `scene` now: enabled, on an active object, highest priority, oldest on
    /// ties; null when there is none. Does not blend (see CameraSystem).
    static Camera* main(Scene& scene);
    /// True when `a` shows in preference to `b` (higher priority, or equal priority and created first).
    static bool Precedes(const Camera& a, const Camera& b);
    /// Increases with every camera constructed: the tie-break of equal priorities.
    uint64_t CreationOrder() const { return _creationOrder; }

    void Awake() override;

private:
    uint64_t _creationOrder;
};

} // namespace engine
