#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class RectTransform;
class UISystem;

/// A bar showing a value between its least and greatest value, left to right. It drives the anchors of its fill
/// (the x of its upper anchor) and handle (the x of both anchors) from the value; when interactable, pressing
/// or dragging on it sets the value from the pointer. The UISystem refreshes the anchors in the layout passes
/// where they may differ from the value's: a slider's value, range or parts, or some widget's anchors, changed.
class Slider : public Component {
public:
    bool interactable = true;
    Event<float> onValueChanged; ///< raised with the new value when it changes

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    /// Sets the least and greatest value (0 and 1 unless set); the value stays as it is until next set.
    void SetRange(float minValue, float maxValue);
    /// Optional: stretched from the left to the value.
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    /// Optional: placed at the value.
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    float Value() const { return _value; }
    /// Sets the value, clamped to the range (NaN gives the least value); raises onValueChanged on a change.
    void SetValue(float value);
    /// The value as a fraction of the range, in [0, 1] (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// True when enabled, on an active object, interactable and allowed by the canvas groups above.
    bool IsInteractable() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    /// Moves the fill and handle anchors to the current value, unless they are where the last call left them.
    void UpdateVisuals();

    /// What the anchors were last set from: the value's fraction, the parts, and the UISystem's count of anchor
    /// writes just after.
    struct Drawn {
        float fraction = 0.0f;
        const RectTransform* fill = nullptr;
        const RectTransform* handle = nullptr;
        uint64_t anchorWrites = 0;
        bool operator==(const Drawn&) const = default;
    };

    /// Tells the UISystem that a value, range or part of a slider changed, for its next pass to look.
    void Changed();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    float _value = 0.0f;
    UISystem* _system = nullptr; // set at set-up
    bool _drawnOnce = false;
    Drawn _drawn;
};

} // namespace engine
