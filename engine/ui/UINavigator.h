#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputState.h"

#include <vector>

namespace engine {

class Button;
class Canvas;
class UISystem;

/// Keyboard and gamepad use of interface buttons, as the UISystem runs it each frame: the d-pad
/// (and, while a modal canvas shows, the stick and the arrow keys) moves a selection to the
/// nearest button in that direction, submit presses the selected button, cancel presses the modal
/// canvas's cancel button. Held directions repeat. The selection is shown (highlighted) from the
/// first navigation input until the next pointer press.
class UINavigator {
public:
    /// Moves and presses for one frame among the buttons of `modal` (the shown modal canvas on top),
    /// or with none of the shown overlay canvases of `ui`. Buttons are gathered only on a frame
    /// with a navigation input.
    void Update(const InputState& input, float dt, Canvas* modal, const UISystem& ui);
    /// A pointer went down: the highlight hides until the next navigation input.
    void OnPointerPressed() { _highlighted = false; }

    /// The selected button while it is highlighted, else null.
    Button* Highlighted() const { return _highlighted ? _selected.Get() : nullptr; }
    Button* Selected() const { return _selected.Get(); }

private:
    enum class Direction { None, Up, Down, Left, Right };

    static Direction DirectionOf(const InputState& input, bool modal);
    /// The direction to move this frame: on a new push, then repeated while it is held.
    Direction Step(Direction held, float dt);
    static Vector2 Unit(Direction direction);
    static std::vector<Button*> Candidates(Canvas* modal, const UISystem& ui);
    static Button* First(const std::vector<Button*>& candidates, const Button* avoid);
    static Button* Nearest(const Button& from, Direction direction, const std::vector<Button*>& candidates);

    Ref<Button> _selected;
    bool _highlighted = false;
    Direction _held = Direction::None;
    float _heldSeconds = 0.0f;
    float _nextRepeatSeconds = 0.0f;
    bool _submitWasDown = false;
    bool _cancelWasDown = false;
};

} // namespace engine
