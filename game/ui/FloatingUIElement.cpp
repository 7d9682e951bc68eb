#include "game/ui/FloatingUIElement.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FloatingUIElement::Init(engine::RectTransform* canvasRect, engine::Camera* camera, float offset) {
    _canvasRect = canvasRect;
    _camera = camera;
    _offset = offset;
}

void FloatingUIElement::Activate(engine::Transform* target) {
    _target = target;
    // Placed at once as well, so an element that is switched off still lands over its target.
    CalculatePos();
}

void FloatingUIElement::FixedUpdate() {
    CalculatePos();
}

void FloatingUIElement::CalculatePos() {
    if (_target == nullptr || _camera == nullptr || _canvasRect == nullptr) return;
    const engine::Vector3 point = _target->Position();
    const engine::Vector3 screen = _camera->WorldToScreenPoint({point.x, point.y + _offset, point.z});
    engine::Vector2 local{0.0f};
    _canvasRect->ScreenPointToLocalPoint({screen.x, screen.y}, local);
    transform().SetLocalPosition({local.x, local.y, 0.0f});
}

} // namespace game
