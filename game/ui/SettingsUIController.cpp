/*
 * Connects the settings panel's widgets to the settings manager in both directions. A slider or
 * button handler edits a copy of the current settings and hands it to the manager; the manager's
 * change event then brings the settings back, and the widgets are redrawn from them. The panel
 * therefore holds no settings of its own. The manager, controls and screen must be given before
 * Awake, which subscribes only to what is present then, and OnDestroy undoes those subscriptions.
 */
#include "game/ui/SettingsUIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/managers/SettingsManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace game {
namespace {

std::string Percent(float share) {
    // Rounds to the nearest whole percent instead of cutting off: 0.256 becomes 25.6 and then
    // "26%".
    return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%";
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

} // namespace

void SettingsUIController::SetScreen(engine::Canvas* canvas, engine::Button* open, engine::Button* close,
                                     engine::Button* close2) {
    _canvas = canvas;
    _open = open;
    _close = close;
    _close2 = close2;
}

void SettingsUIController::Awake() {
    if (_settings != nullptr) _settings->SettingsChangedAction.Add(this, &SettingsUIController::OnSettingsChanged);
    // Binds a slider to one float field through a member pointer, so the sliders share this code.
    // The handler captures the pointer by value because it outlives this call.
    const auto slide = [this](engine::Slider* slider, float GameSettingsData::*field) {
        if (slider == nullptr) return;
        const engine::EventToken token =
            slider->onValueChanged.Add([this, field](float value) { Edit([&](GameSettingsData& s) { s.*field = value; }); });
        // The token identifies the handler for removal. The stored call uses the slider's pointer,
        // so the slider must still exist when OnDestroy runs it.
        _unsubscribe.push_back([slider, token] { slider->onValueChanged.Remove(token); });
    };
    const auto press = [this](engine::Button* button, std::function<void()> pressed) {
        if (button == nullptr) return;
        const engine::EventToken token = button->onClick.Add(std::move(pressed));
        _unsubscribe.push_back([button, token] { button->onClick.Remove(token); });
    };
    // Builds a click handler that flips the value held by the manager at the moment of the click,
    // not one remembered from set-up.
    const auto toggle = [this](bool GameSettingsData::*field) {
        return [this, field] { Edit([&](GameSettingsData& s) { s.*field = !(s.*field); }); };
    };
    slide(_controls.sound, &GameSettingsData::soundVolume);
    slide(_controls.music, &GameSettingsData::musicVolume);
    slide(_controls.deadZone, &GameSettingsData::deadZone);
    press(_controls.vibration, toggle(&GameSettingsData::vibration));
    press(_controls.joystick, toggle(&GameSettingsData::joystickFollows));
    press(_controls.hand, toggle(&GameSettingsData::leftHanded));
    press(_controls.frameRate, [this] {
        // The next rate offered, round to the first after the last.
        Edit([](GameSettingsData& s) {
            const auto& rates = GameSettingsData::FrameRates;
            const auto at = std::find(rates.begin(), rates.end(), s.frameRate);
            // Both end checks come before the dereference. A rate that is not in the list also
            // goes to the first one, and the not-found check must precede std::next, which may not
            // step past the end.
            s.frameRate = at == rates.end() || std::next(at) == rates.end() ? rates.front() : *std::next(at);
        });
    });
    press(_open, [this] { Open(); });
    press(_close, [this] { Close(); });
    press(_close2, [this] { Close(); });
}

void SettingsUIController::OnDestroy() {
    if (_settings != nullptr) _settings->SettingsChangedAction.Remove(this, &SettingsUIController::OnSettingsChanged);
    for (const auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
}

// Copies the whole settings, so fields the edit does not touch go back to the manager unchanged.
// Without a manager the controls do nothing.
void SettingsUIController::Edit(const std::function<void(GameSettingsData&)>& edit) {
    if (_settings == nullptr) return;
    GameSettingsData changed = _settings->Settings();
    edit(changed);
    _settings->Change(changed);
}

void SettingsUIController::Open() {
    // The widgets are filled before the canvas is enabled, so the panel appears with current
    // values.
    if (_settings != nullptr) Show(_settings->Settings());
    if (_canvas != nullptr) _canvas->SetEnabled(true);
}

void SettingsUIController::Close() {
    if (_canvas != nullptr) _canvas->SetEnabled(false);
}

bool SettingsUIController::IsOpen() const {
    return _canvas != nullptr && _canvas->IsEnabled();
}

void SettingsUIController::Show(const GameSettingsData& settings) {
    // Setting a slider raises its change, which comes back here unchanged and stops.
    if (_controls.sound != nullptr) _controls.sound->SetValue(settings.soundVolume);
    if (_controls.music != nullptr) _controls.music->SetValue(settings.musicVolume);
    if (_controls.deadZone != nullptr) _controls.deadZone->SetValue(settings.deadZone);
    SetText(_controls.soundValue, Percent(settings.soundVolume));
    SetText(_controls.musicValue, Percent(settings.musicVolume));
    SetText(_controls.deadZoneValue, Percent(settings.deadZone));
    SetText(_controls.vibrationLabel, settings.vibration ? "On" : "Off");
    SetText(_controls.joystickLabel, settings.joystickFollows ? "Follows finger" : "Stays put");
    SetText(_controls.handLabel, settings.leftHanded ? "Left-handed" : "Right-handed");
    SetText(_controls.frameRateLabel, std::to_string(settings.frameRate) + " fps");
}

void SettingsUIController::OnSettingsChanged(const GameSettingsData& settings) {
    Show(settings);
}

} // namespace game
