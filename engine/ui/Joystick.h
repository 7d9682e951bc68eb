#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace engine {

class RectTransform;
struct InputState;

/// An on-screen joystick. A press inside its RectTransform (its touch area) grabs it; while held, the
/// stick is the pointer's offset from the stick's centre divided by the radius (half the smaller side of
/// the ring, or of the touch area without one), clamped to the unit circle, and zero inside the dead zone.
/// A fixed stick's centre is the middle of its touch area; a following one's is where the finger came
/// down, and it is pulled along when the finger goes past the rim; on letting go it comes back to the
/// middle. When no pointer holds it, the keyboard (arrows or WASD) and then the gamepad's left stick feed
/// the same axes. The UISystem updates it at the start of each frame, so FixedUpdate and Update of the
/// same frame read the same axes.
class Joystick : public Component {
public:
    enum class Mode : int32_t { Fixed, Following };

    float deadZone = 0.05f;   ///< a deflection shorter than this reads as zero
    float handleRange = 1.0f; ///< how far the handle travels, as a share of the radius
    bool acceptKeyboard = true;
    bool acceptGamepad = true;
    Mode mode = Mode::Fixed;
    /// Optional: the stick's base, a child anchored at the middle of the touch area; it sets the
    /// radius and a following stick moves it under the finger.
    Ref<RectTransform> ring;
    Ref<RectTransform> handle; ///< optional: its anchored position shows the deflection (a child of the ring)

    /// Horizontal axis in [-1, 1], right positive.
    float Horizontal() const { return _input.x; }
    /// Vertical axis in [-1, 1], up positive.
    float Vertical() const { return _input.y; }
    /// Both axes; its length is at most 1.
    Vector2 Direction() const { return _input; }
    /// True while a pointer holds the stick.
    bool IsHeld() const { return _pointerId.has_value(); }
    /// The stick's centre on the screen (pixels) and its radius in pixels: a press there and a
    /// move by the radius are a full push.
    struct ScreenCircle {
        Vector2 centre{0.0f};
        float radius = 0.0f;
    };
    /// Both at once, from one look at the stick's rectangle.
    ScreenCircle OnScreen() const;
    Vector2 CentreOnScreen() const { return OnScreen().centre; }
    float RadiusOnScreen() const { return OnScreen().radius; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    /// Takes the deflection `raw` (unit-radius units), clamps it and applies the dead zone; the handle shows it
    /// at `radius` (RadiusUnits(), worked out here when not given).
    void SetInput(Vector2 raw, std::optional<float> radius = std::nullopt);
    /// A pointer came down at `screenPoint`: a following stick centres there; then its deflection.
    void Grab(Vector2 screenPoint);
    /// The pointer moved to `screenPoint`: the new deflection (a following stick is pulled along).
    void Drag(Vector2 screenPoint);
    /// The pointer let go (or was lost): no deflection, the centre back in the middle.
    void LetGo();
    /// A screen point in the touch area's space, relative to its middle; false off the canvas.
    bool FromMiddle(Vector2 screenPoint, Vector2& offset) const;
    float RadiusUnits() const;
    /// RadiusUnits() for a touch area whose rectangle is `areaRect`.
    float RadiusUnits(const Rect& areaRect) const;
    void PlaceRing();
    /// Feeds keys and gamepad when no pointer holds the stick.
    void ApplyDevices(const InputState& input);

    Vector2 _input{0.0f};
    Vector2 _centre{0.0f}; ///< the stick's centre from the touch area's middle, canvas units
    std::optional<int> _pointerId;
};

} // namespace engine
