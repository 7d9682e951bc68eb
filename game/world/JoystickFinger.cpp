/*
 * Turns a wanted deflection into one pointer event per call, with _touching remembering whether
 * the finger is already down. Reaching a deflection from rest takes two calls: the first presses
 * the centre, the second holds the deflected point.
 */
#include "game/world/JoystickFinger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace game {

void JoystickFinger::Move(engine::Joystick& joystick, engine::Vector2 deflection) {
    // A press on the stick's centre, then a push of the deflection times its radius.
    const engine::Joystick::ScreenCircle stick = joystick.OnScreen();
    const engine::Vector2 centre = stick.centre;
    // With centre (200, 150), radius 80 and deflection (0.5, 0), the point is (240, 150).
    const engine::Vector2 point = centre + deflection * stick.radius;
    engine::InputState& input = _input;
    input.pointers.clear();
    // A zero deflection with no touch under way sends an empty pointer list.
    if (glm::length(deflection) == 0.0f) {
        if (_touching) input.pointers.push_back(engine::InputState::Release(point, FingerId));
        _touching = false;
    } else {
        input.pointers.push_back(_touching ? engine::InputState::Hold(point, FingerId)
                                           : engine::InputState::Press(centre, FingerId));
        _touching = true;
    }
    engine::UISystem::Of(joystick.scene()).SetInput(input);
}

} // namespace game
