#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

/// Keeps a widget of a screen canvas over a point of the scene: each physics step the target's
/// position, raised by the offset, goes through the camera to the screen and into the canvas.
class FloatingUIElement : public engine::Component {
public:
    /// The canvas rectangle the element is placed in, the camera, the height above the target (units).
    void Init(engine::RectTransform* canvasRect, engine::Camera* camera, float offset);
    /// Follows `target` from now on and places the element over it at once.
    void Activate(engine::Transform* target);
    /// Places the element over its target; does nothing without a target, camera or canvas.
    void CalculatePos();

    void FixedUpdate() override;

private:
    engine::Transform* _target = nullptr;
    engine::RectTransform* _canvasRect = nullptr;
    engine::Camera* _camera = nullptr;
    float _offset = 0.0f;
};

} // namespace game
