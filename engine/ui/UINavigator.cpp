/*
 * Turns directional, submit and cancel input into a selected button and clicks. Update reduces the
 * input to one direction, lets Step decide whether it counts as a move this frame, and only then
 * gathers the usable buttons and compares their positions. The selection is kept between frames
 * but checked against the fresh list before use. Update has to run every frame, as the press edges
 * and the repeat timer are worked out from the call before.
 */
#include "engine/ui/UINavigator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The stick counts as a push past this deflection.
constexpr float StickPush = 0.6f;
// A held direction moves again after the first delay, then at the repeat period.
constexpr float FirstRepeatSeconds = 0.45f;
constexpr float RepeatSeconds = 0.15f;
// Buttons off to the side count this many times their sideways distance.
constexpr float SidewaysWeight = 2.0f;

Vector2 CentreOf(const Button& button) {
    const auto* rect = button.GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenRect().center() : Vector2(button.transform().Position());
}

bool Usable(const Button& button) {
    if (!button.IsInteractable()) return false;
    const Canvas* canvas = button.gameObject().GetComponentInParent<Canvas>();
    return canvas == nullptr || canvas->IsShown();
}

} // namespace

Vector2 UINavigator::Unit(Direction direction) {
    switch (direction) {
    case Direction::Up: return {0.0f, 1.0f};
    case Direction::Down: return {0.0f, -1.0f};
    case Direction::Left: return {-1.0f, 0.0f};
    default: return {1.0f, 0.0f};
    }
}

UINavigator::Direction UINavigator::DirectionOf(const InputState& input, bool modal) {
    const NavigationButtons& pad = input.navigation;
    float x = static_cast<float>(pad.right) - static_cast<float>(pad.left);
    float y = static_cast<float>(pad.up) - static_cast<float>(pad.down);
    if (modal && x == 0.0f && y == 0.0f) {
        // Over a modal screen the stick and the arrow keys stop steering and move the selection.
        const KeyState& keys = input.keys;
        x = static_cast<float>(keys.right || keys.d) - static_cast<float>(keys.left || keys.a);
        y = static_cast<float>(keys.up || keys.w) - static_cast<float>(keys.down || keys.s);
        if (x == 0.0f && y == 0.0f && glm::length(input.gamepadLeftStick) > StickPush) {
            x = input.gamepadLeftStick.x;
            y = input.gamepadLeftStick.y;
        }
    }
    if (x == 0.0f && y == 0.0f) return Direction::None;
    // The larger part wins and a tie goes to the vertical: right and up together give Up.
    if (std::abs(x) > std::abs(y)) return x > 0.0f ? Direction::Right : Direction::Left;
    return y > 0.0f ? Direction::Up : Direction::Down;
}

// A new direction moves at once; a held one waits on the timer. Held steadily, it moves at about
// 0, 0.45, 0.60 and 0.75 seconds. Letting go passes None through here, so the next push counts as
// new.
UINavigator::Direction UINavigator::Step(Direction held, float dt) {
    if (held != _held) {
        _held = held;
        _heldSeconds = 0.0f;
        _nextRepeatSeconds = FirstRepeatSeconds;
        return held;
    }
    if (held == Direction::None) return Direction::None;
    _heldSeconds += std::max(dt, 0.0f);
    if (_heldSeconds < _nextRepeatSeconds) return Direction::None;
    // Moved on from the old threshold, not from the elapsed time, so a late frame does not slow
    // the rhythm; a call still gives at most one step.
    _nextRepeatSeconds += RepeatSeconds;
    return held;
}

std::vector<Button*> UINavigator::Candidates(Canvas* modal, const UISystem& ui) {
    std::vector<Button*> found;
    const auto gather = [&found](Canvas& canvas) {
        for (Button* button : canvas.gameObject().GetComponentsInChildren<Button>()) {
            if (Usable(*button)) found.push_back(button);
        }
    };
    if (modal != nullptr) {
        gather(*modal);
    } else {
        for (Canvas* canvas : ui.CanvasesInDrawOrder()) {
            // World-space canvases are left out, since button centres are compared in screen
            // pixels.
            if (canvas->Mode() == RenderMode::ScreenSpaceOverlay) gather(*canvas);
        }
    }
    return found;
}

Button* UINavigator::First(const std::vector<Button*>& candidates, const Button* avoid) {
    // The top-left button: the highest row first, then the leftmost in it; a screen's close button
    // only when there is nothing else, so a first press does not close the screen.
    Button* best = nullptr;
    Vector2 bestCentre(0.0f);
    for (Button* button : candidates) {
        if (button == avoid && candidates.size() > 1) continue;
        const Vector2 centre = CentreOf(*button);
        // Centres within one pixel of height count as one row, so tiny differences do not upset
        // the choice of the leftmost.
        if (best == nullptr || centre.y > bestCentre.y + 1.0f ||
            (std::abs(centre.y - bestCentre.y) <= 1.0f && centre.x < bestCentre.x)) {
            best = button;
            bestCentre = centre;
        }
    }
    return best;
}

// Scores each button ahead by its distance along the direction plus twice its distance to the
// side; the lowest wins. Moving up, a button 100 up and 40 aside scores 180 and loses to one 150
// straight up.
Button* UINavigator::Nearest(const Button& from, Direction direction, const std::vector<Button*>& candidates) {
    const Vector2 origin = CentreOf(from);
    const Vector2 axis = Unit(direction);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* button : candidates) {
        if (button == &from) continue;
        const Vector2 offset = CentreOf(*button) - origin;
        const float along = glm::dot(offset, axis);
        // Leaves out buttons behind, level with or almost on top of the start.
        if (along <= 0.5f) continue;
        const float sideways = std::abs(offset.x * axis.y - offset.y * axis.x);
        const float score = along + SidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    return best;
}

void UINavigator::Update(const InputState& input, float dt, Canvas* modal, const UISystem& ui) {
    // Runs even without input, so that a release reaches the timer.
    const Direction move = Step(DirectionOf(input, modal != nullptr), dt);
    const bool submit = input.navigation.submit && !_submitWasDown;
    const bool cancel = input.navigation.cancel && !_cancelWasDown;
    _submitWasDown = input.navigation.submit;
    _cancelWasDown = input.navigation.cancel;
    if (move == Direction::None && !submit && !cancel) return;

    _highlighted = true;
    // With a modal canvas, cancel uses up the frame even when no cancel button is set; without one
    // it goes on to show or pick the selection.
    if (cancel && modal != nullptr) {
        if (Button* close = modal->cancelButton.Get()) close->Click();
        return;
    }
    const std::vector<Button*> candidates = Candidates(modal, ui);
    Button* selected = _selected.Get();
    // The selection may have been destroyed, disabled or left outside a new modal canvas since the
    // last input.
    if (selected == nullptr || std::find(candidates.begin(), candidates.end(), selected) == candidates.end()) {
        // The first input picks a button to start from; only later ones move or press.
        _selected = First(candidates, modal != nullptr ? modal->cancelButton.Get() : nullptr);
        return;
    }
    if (move != Direction::None) {
        // With nothing that way the selection stays. Moving comes before pressing, so a submit in
        // the same frame clicks the new button.
        if (Button* next = Nearest(*selected, move, candidates)) _selected = next;
    }
    if (Button* pressed = _selected.Get(); submit && pressed != nullptr) pressed->Click();
}

} // namespace engine
