/*
 * Turns a pointer, keys or a gamepad stick into one deflection vector and moves the ring and
 * handle to match. Grab sets the centre, Drag measures from it and LetGo resets it; each path ends
 * in SetInput, which bounds the vector and places the handle. The centre is kept in the touch
 * area's units, so screen points are converted before they are compared with it.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Scene.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Joystick::OnEnable() {
    UISystem::Of(scene()).AddJoystick(*this);
}

void Joystick::OnDisable() {
    if (UISystem* system = scene().GetSystem<UISystem>()) system->RemoveJoystick(*this);
    LetGo();
}

void Joystick::SetInput(Vector2 raw, std::optional<float> radius) {
    // A NaN would pass both length tests below and reach the axes and the handle's position.
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) raw = Vector2(0.0f);
    const float length = glm::length(raw);
    if (length > 1.0f) raw /= length;
    // Past the dead zone the value is not rescaled: with 0.05, a push of 0.04 reads zero and 0.06
    // stays 0.06.
    _input = length <= std::max(deadZone, 0.0f) ? Vector2(0.0f) : raw;
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(_input * (radius ? *radius : RadiusUnits()) * handleRange);
}

float Joystick::RadiusUnits() const {
    // With a ring the area's rectangle is not used, so an empty one will do.
    if (ring.Get() != nullptr) return RadiusUnits({});
    const RectTransform* area = GetComponent<RectTransform>();
    return RadiusUnits(area != nullptr ? area->LocalRect() : Rect{});
}

float Joystick::RadiusUnits(const Rect& areaRect) const {
    const RectTransform* base = ring.Get();
    const Vector2 size = base != nullptr ? base->Size() : areaRect.size();
    return std::min(size.x, size.y) * 0.5f;
}

bool Joystick::FromMiddle(Vector2 screenPoint, Vector2& offset) const {
    const RectTransform* area = GetComponent<RectTransform>();
    Vector2 local;
    if (area == nullptr || !area->ScreenPointToLocalPoint(screenPoint, local)) return false;
    offset = local - area->LocalRect().center();
    return true;
}

void Joystick::PlaceRing() {
    if (RectTransform* base = ring.Get()) base->SetAnchoredPosition(_centre);
}

void Joystick::Grab(Vector2 screenPoint) {
    Vector2 offset;
    _centre = mode == Mode::Following && FromMiddle(screenPoint, offset) ? offset : Vector2(0.0f);
    PlaceRing();
    Drag(screenPoint);
}

void Joystick::Drag(Vector2 screenPoint) {
    const float radius = RadiusUnits();
    Vector2 offset;
    // Written as a negation so that a NaN radius is caught along with zero, before the division.
    if (!(radius > 0.0f) || !FromMiddle(screenPoint, offset)) {
        SetInput(Vector2(0.0f), radius);
        return;
    }
    // With radius 100 and centre 0, a following stick's finger at 150 gives 1.5; the centre moves
    // to 50 and the deflection becomes 1.
    Vector2 deflection = (offset - _centre) / radius;
    const float length = glm::length(deflection);
    if (mode == Mode::Following && length > 1.0f) {
        // Past the rim the stick follows the finger, keeping it on the rim.
        _centre = offset - deflection / length * radius;
        PlaceRing();
        deflection /= length;
    }
    // Moving the ring leaves its size, and so the radius, as it was.
    SetInput(deflection, radius);
}

void Joystick::LetGo() {
    _pointerId.reset();
    _centre = Vector2(0.0f);
    PlaceRing();
    SetInput(Vector2(0.0f));
}

Joystick::ScreenCircle Joystick::OnScreen() const {
    const RectTransform* area = GetComponent<RectTransform>();
    if (area == nullptr) return {};
    // One layout and one look at the area's rectangle give its place on the screen, the scale and the radius.
    area->Layout();
    const Rect local = area->LocalRect();
    const Rect screen = area->ScreenRectOf(local);
    // An area without width has no ratio to measure, so one unit counts as one pixel.
    const float pixelsPerUnit = local.width > 0.0f ? screen.width / local.width : 1.0f;
    return {screen.center() + _centre * pixelsPerUnit, RadiusUnits(local) * pixelsPerUnit};
}

void Joystick::ApplyDevices(const InputState& input) {
    const KeyState& keys = input.keys;
    const float x =
        static_cast<float>((keys.right || keys.d) ? 1 : 0) - static_cast<float>((keys.left || keys.a) ? 1 : 0);
    const float y = static_cast<float>((keys.up || keys.w) ? 1 : 0) - static_cast<float>((keys.down || keys.s) ? 1 : 0);
    // Opposite keys cancel to zero, which leaves the gamepad in charge.
    if (acceptKeyboard && (x != 0.0f || y != 0.0f)) {
        SetInput(glm::normalize(Vector2(x, y))); // a diagonal is as long as a straight push
    } else if (acceptGamepad) {
        SetInput(input.gamepadLeftStick);
    } else {
        SetInput(Vector2(0.0f));
    }
}

} // namespace engine
