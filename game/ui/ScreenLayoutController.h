#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

/// Which thumb steers: right-handed players steer with the left thumb and tap with the right, so the
/// joystick sits on the left; a left-handed layout mirrors it.
enum class Handedness : int32_t { Right = 0, Left = 1 };

/// Lays the interface out for the screen's shape: each widget it knows has one place on a screen
/// taller than wide and another on a wide one, and widgets that go with the steering hand mirror
/// left to right for a left-handed player. It moves them whenever the screen's shape or the hand
/// changes, so nothing covers the submarine in the middle either way.
class ScreenLayoutController : public engine::Component {
public:
    /// A point of the parent the widget is anchored at (and pivots on), its offset from it, and
    /// its size there (zero keeps the size it has).
    struct Place {
        engine::Vector2 anchor{0.5f, 0.5f};
        engine::Vector2 position{0.0f};
        engine::Vector2 size{0.0f};
    };

    /// `widget` goes to `portrait` or `landscape`; with `followsHand` a left-handed layout mirrors it.
    void Add(engine::RectTransform* widget, Place portrait, Place landscape, bool followsHand = false);
    void SetHandedness(Handedness hand);
    Handedness GetHandedness() const { return _hand; }
    /// True when the last layout was for a screen wider than tall.
    bool IsLandscape() const { return _landscape; }

    void Start() override;
    void Update() override;

private:
    struct Entry {
        engine::RectTransform* widget;
        Place portrait;
        Place landscape;
        bool followsHand;
    };
    void Apply();

    std::vector<Entry> _entries;
    Handedness _hand = Handedness::Right;
    bool _landscape = false;
    int _laidOutWidth = -1;
    int _laidOutHeight = -1;
    bool _dirty = true;
};

} // namespace game
