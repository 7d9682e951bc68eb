#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

/// A bar showing a value between minValue and maxValue, left to right. It drives the anchors of its fill
/// (the x of its upper anchor) and handle (the x of both anchors) from the value; when interactable, pressing
/// or dragging on it sets the value from the pointer. The UISystem refreshes the anchors in every layout pass.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Ref<RectTransform> fillRect;   ///< optional: stretched from the left to the value
    Ref<RectTransform> handleRect; ///< optional: placed at the value
    Event<float> onValueChanged;   ///< raised with the new value when it changes

    float Value() const { return _value; }
    /// Sets the value, clamped to [minValue, maxValue] (NaN gives minValue); raises onValueChanged on a change.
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
    /// Moves the fill and handle anchors to the current value.
    void UpdateVisuals();
    float _value = 0.0f;
};

} // namespace engine
