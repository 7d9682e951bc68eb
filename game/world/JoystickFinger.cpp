#include "game/world/JoystickFinger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace game {

void JoystickFinger::Move(engine::Joystick& joystick, engine::Vector2 deflection) {
    const engine::Rect area = joystick.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const float radius = 0.5f * std::min(area.width, area.height);
    const engine::Vector2 point = area.center() + deflection * radius;
    engine::InputState input;
    if (glm::length(deflection) == 0.0f) {
        if (_touching) input.pointers.push_back(engine::InputState::Release(point, FingerId));
        _touching = false;
    } else {
        input.pointers.push_back(_touching ? engine::InputState::Hold(point, FingerId)
                                           : engine::InputState::Press(area.center(), FingerId));
        _touching = true;
    }
    engine::UISystem::Of(joystick.scene()).SetInput(input);
}

} // namespace game
