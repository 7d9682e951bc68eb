#pragma once

namespace engine {
class Button;
}

namespace game {

/// A scripted fingertip for the interface, as a player's tap: it goes down and up on the centre of
/// a button's rectangle within one frame. The UI's own hit testing decides what the tap presses
/// (a covered button is not pressed), from the start of the next frame.
class ButtonFinger {
public:
    /// Taps the centre of `button`; false when the button has no rectangle to aim at.
    bool Tap(const engine::Button& button);
    /// True when a tap on the centre of `button` would press it (nothing covers it there).
    static bool Reaches(const engine::Button& button);

private:
    /// Apart from the joystick's finger, so the two never take each other's touch.
    static constexpr int FingerId = 1;
};

} // namespace game
