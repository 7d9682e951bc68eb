#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

/// The scene's main camera, as the displays see it: it takes the pose the camera system shows
/// (the idle, running or wall camera, blended when they switch), so whatever turns world points
/// into screen points follows the picture. Needs a Camera on its object; it gives that camera the
/// lowest priority, so it never shows by itself.
class MainCameraRig : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Camera* _camera = nullptr;
};

} // namespace game
