#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {

class RectTransform;
struct InputState;

/// A joystick fixed on the screen. A press inside its RectTransform grabs it; while held, the stick is the
/// pointer's offset from the rectangle's centre divided by the radius (half the smaller side), clamped to
/// the unit circle, and zero inside the dead zone. When no pointer holds it, the keyboard (arrows or WASD)
/// and then the gamepad's left stick feed the same axes. The UISystem updates it at the start of each frame,
/// so FixedUpdate and Update of the same frame read the same axes.
class Joystick : public Component {
public:
    float deadZone = 0.05f;   ///< a deflection shorter than this reads as zero
    float handleRange = 1.0f; ///< how far the handle travels, as a share of the radius
    bool acceptKeyboard = true;
    bool acceptGamepad = true;
    Ref<RectTransform> handle; ///< optional: its anchored position shows the deflection

    /// Horizontal axis in [-1, 1], right positive.
    float Horizontal() const { return _input.x; }
    /// Vertical axis in [-1, 1], up positive.
    float Vertical() const { return _input.y; }
    /// Both axes; its length is at most 1.
    Vector2 Direction() const { return _input; }
    /// True while a pointer holds the stick.
    bool IsHeld() const { return _pointerId.has_value(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    /// Takes the deflection `raw` (unit-radius units), clamps it and applies the dead zone.
    void SetInput(Vector2 raw);
    /// Deflection of a screen point from the centre, in radii (unclamped).
    Vector2 DeflectionOf(Vector2 screenPoint) const;
    /// Feeds keys and gamepad when no pointer holds the stick.
    void ApplyDevices(const InputState& input);

    Vector2 _input{0.0f};
    std::optional<int> _pointerId;
};

} // namespace engine
