#pragma once

#include "engine/core/Math.h"
#include "engine/ui/InputState.h"

namespace engine {
class Joystick;
}

namespace game {

/// A scripted finger on the on-screen joystick, as a player's thumb: a new touch lands on the
/// stick's centre, then moves out to the asked deflection; a zero deflection lifts it. The scene's
/// joystick sees each move from the start of the next frame.
class JoystickFinger {
public:
    /// Holds `joystick` at `deflection` (radii of the stick; its length at most 1), or lets go of it.
    void Move(engine::Joystick& joystick, engine::Vector2 deflection);

private:
    static constexpr int FingerId = 0;

    bool _touching = false;
    engine::InputState _input; ///< kept, so a finger moved every frame allocates nothing
};

} // namespace game
