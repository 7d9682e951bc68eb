#include "engine/ui/Joystick.h"

#include "engine/core/Scene.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Joystick::OnEnable() {
    UISystem::Of(scene()).AddJoystick(*this);
}

void Joystick::OnDisable() {
    if (UISystem* system = scene().GetSystem<UISystem>()) system->RemoveJoystick(*this);
    _pointerId.reset();
    SetInput(Vector2(0.0f));
}

void Joystick::SetInput(Vector2 raw) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) raw = Vector2(0.0f);
    const float length = glm::length(raw);
    if (length > 1.0f) raw /= length;
    _input = length <= std::max(deadZone, 0.0f) ? Vector2(0.0f) : raw;
    if (RectTransform* knob = handle.Get()) {
        const RectTransform* area = GetComponent<RectTransform>();
        const Vector2 size = area != nullptr ? area->Size() : Vector2(0.0f);
        knob->SetAnchoredPosition(_input * (std::min(size.x, size.y) * 0.5f) * handleRange);
    }
}

Vector2 Joystick::DeflectionOf(Vector2 screenPoint) const {
    const RectTransform* area = GetComponent<RectTransform>();
    Vector2 local;
    if (area == nullptr || !area->ScreenPointToLocalPoint(screenPoint, local)) return Vector2(0.0f);
    const Rect rect = area->LocalRect();
    const float radius = std::min(rect.width, rect.height) * 0.5f;
    if (!(radius > 0.0f)) return Vector2(0.0f);
    return (local - rect.center()) / radius;
}

void Joystick::ApplyDevices(const InputState& input) {
    const KeyState& keys = input.keys;
    const float x =
        static_cast<float>((keys.right || keys.d) ? 1 : 0) - static_cast<float>((keys.left || keys.a) ? 1 : 0);
    const float y = static_cast<float>((keys.up || keys.w) ? 1 : 0) - static_cast<float>((keys.down || keys.s) ? 1 : 0);
    if (acceptKeyboard && (x != 0.0f || y != 0.0f)) {
        SetInput(glm::normalize(Vector2(x, y))); // a diagonal is as long as a straight push
    } else if (acceptGamepad) {
        SetInput(input.gamepadLeftStick);
    } else {
        SetInput(Vector2(0.0f));
    }
}

} // namespace engine
