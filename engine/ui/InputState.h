#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

/// One finger or the mouse in one frame. Positions are screen pixels, origin at the lower-left corner,
/// y up (the backend flips a window's y-down coordinates).
struct PointerState {
    static constexpr int MouseId = -1;

    int id = MouseId; ///< touch identifier, or MouseId for the mouse's left button
    Vector2 position{0.0f};
    bool pressed = false;  ///< went down this frame
    bool down = false;     ///< is down now
    bool released = false; ///< went up this frame (a tap within one frame is pressed and released)
};

/// Keys the UI reads: the arrows and W/A/S/D, both steering the joystick.
struct KeyState {
    bool left = false, right = false, up = false, down = false; ///< arrow keys
    bool a = false, d = false, w = false, s = false;
};

/// Buttons that move between interface buttons and press them: a gamepad's d-pad, its south (A)
/// and east (B) buttons, and the keyboard's Enter or Space (submit) and Backspace (cancel). Held
/// states; the UI finds the edges.
struct NavigationButtons {
    bool up = false, down = false, left = false, right = false;
    bool submit = false;
    bool cancel = false;
};

/// What the devices report for one frame; the backend or a test sets it with UISystem::SetInput.
struct InputState {
    std::vector<PointerState> pointers;
    KeyState keys;
    Vector2 gamepadLeftStick{0.0f}; ///< each axis in [-1, 1], right and up positive
    NavigationButtons navigation;

    /// Convenience for tests and scripted input: a pointer going down at `position` this frame.
    static PointerState Press(Vector2 position, int id = PointerState::MouseId) {
        return {id, position, true, true, false};
    }
    /// A pointer held at `position`.
    static PointerState Hold(Vector2 position, int id = PointerState::MouseId) {
        return {id, position, false, true, false};
    }
    /// A pointer going up at `position` this frame.
    static PointerState Release(Vector2 position, int id = PointerState::MouseId) {
        return {id, position, false, false, true};
    }
};

} // namespace engine
