/*
 * Holds a number within a range and shows it by moving the anchors of two optional widgets. Calls
 * that change a value, range or part raise a counter in the UISystem, whose layout pass then calls
 * UpdateVisuals before it lays out the marked widgets. A changed value also moves the anchors at
 * once, before the event is raised.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Changed();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    Changed();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    Changed();
}

void Slider::Changed() {
    if (_system != nullptr) ++_system->_sliderChanges;
}

void Slider::SetValue(float value) {
    // The range may run backwards, and std::clamp needs ordered bounds: from 10 to 0, low is 0 and
    // high is 10.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    const float clamped = std::isnan(value) ? _minValue : std::clamp(value, low, high);
    if (clamped == _value) return;
    _value = clamped;
    Changed();
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value and anchors.
    onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    const float range = _maxValue - _minValue;
    if (std::abs(range) < 1e-12f) return 0.0f;
    // SetRange leaves the value alone, so it may lie outside and needs the clamp. A backward range
    // works too: 7.5 from 10 to 0 gives -2.5 / -10 = 0.25.
    return Clamp01((_value - _minValue) / range);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(_minValue + (_maxValue - _minValue) * (std::isnan(fraction) ? 0.0f : Clamp01(fraction)));
}

bool Slider::IsInteractable() const {
    const GameObject& object = gameObject();
    return interactable && IsEnabled() && object.ActiveInHierarchy() && !object.IsDestroyed() &&
           CanvasGroup::GroupsAllowInteraction(object);
}

void Slider::Awake() {
    _system = &UISystem::Of(scene());
    _system->AddSlider(*this);
    _drawnOnce = false; // set before the system counted anchor writes
    Changed();
}

void Slider::OnDestroy() {
    if (UISystem* system = scene().GetSystem<UISystem>()) system->RemoveSlider(*this);
    _system = nullptr;
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    RectTransform* fill = _fillRect.Get();
    RectTransform* handle = _handleRect.Get();
    // No anchor anywhere was written since the last call (nor a widget made or removed), and the value's fraction
    // and the parts are the same: the writes below would find every anchor as they set it.
    const uint64_t anchorWrites = _system != nullptr ? _system->_anchorWrites : 0;
    if (_drawnOnce && _system != nullptr && Drawn{fraction, fill, handle, anchorWrites} == _drawn) return;
    if (fill != nullptr) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({fraction, fill->AnchorMax().y});
    }
    if (handle != nullptr) {
        handle->SetAnchorMin({fraction, handle->AnchorMin().y});
        handle->SetAnchorMax({fraction, handle->AnchorMax().y});
    }
    // The count is read afresh, since the writes above may have raised it; the older one would
    // make the next call repeat them.
    _drawn = {fraction, fill, handle, _system != nullptr ? _system->_anchorWrites : 0};
    _drawnOnce = true;
}

} // namespace engine
