/*
 * Moves the player's settings between the preference store, the engine and whoever changes them.
 * Awake reads the store through checked readers into `_settings` and puts the result in effect;
 * Change clamps a request, applies it, writes it to the store's keys and then tells the listeners.
 * Writing the keys and saving the store are separate steps: Keep marks the store unsaved and
 * restarts a timer, Update saves when the timer runs out, and a pause or destruction saves at
 * once.
 */
#include "game/managers/SettingsManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Joystick.h"
#include "game/managers/AudioManager.h"
#include "game/managers/VibrationManager.h"
#include "game/ui/ScreenLayoutController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace game {
namespace {

// A volume from 0 to 1 as the mixer's decibels: silence at 0, full at 1.
float Decibels(float volume) {
    // The logarithm of 0 is minus infinity, so 0 is answered separately; half volume gives about
    // -6 dB, and very small volumes stop at the mixer's lowest level.
    return volume <= 0.0f ? engine::AudioMixer::MinDecibels
                          : std::max(20.0f * std::log10(volume), engine::AudioMixer::MinDecibels);
}

// The store's value of `key` if it is a number within [low, high]; otherwise `fallback`, with a
// warning when something unusable was there.
float StoredFloat(const engine::PreferenceStore& store, std::string_view key, float fallback, float low, float high) {
    if (!store.HasKey(key)) return fallback;
    const auto kind = store.KindOf(key);
    // Integers are accepted too, because Keep writes the flags and the frame rate as integers. Any
    // other kind becomes NaN, which fails the range test below and so takes the default.
    const float value = kind == engine::PreferenceKind::Float ? store.GetFloat(key, fallback)
                        : kind == engine::PreferenceKind::Int ? static_cast<float>(store.GetInt(key))
                                                              : std::nanf("");
    if (std::isfinite(value) && value >= low && value <= high) return value;
    engine::Log::Warning("Settings: the stored " + std::string(key) + " is not a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + "; using the default");
    return fallback;
}

// Flags are stored as 0 or 1; a fraction between them counts as on from 0.5 upwards.
bool StoredFlag(const engine::PreferenceStore& store, std::string_view key, bool fallback) {
    return StoredFloat(store, key, fallback ? 1.0f : 0.0f, 0.0f, 1.0f) >= 0.5f;
}

int32_t NearestFrameRate(int32_t rate) {
    int32_t best = GameSettingsData::FrameRates.front();
    for (int32_t offered : GameSettingsData::FrameRates) {
        // The strict comparison lets the earlier offered rate win a tie.
        if (std::abs(offered - rate) < std::abs(best - rate)) best = offered;
    }
    return best;
}

} // namespace

GameSettingsData SettingsManager::Clamped(GameSettingsData settings) {
    // `std::clamp` would let NaN through, so values that are not finite take the default instead;
    // 1.4 simply becomes 1.
    const auto unit = [](float value, float fallback) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback; };
    const GameSettingsData defaults;
    settings.soundVolume = unit(settings.soundVolume, defaults.soundVolume);
    settings.musicVolume = unit(settings.musicVolume, defaults.musicVolume);
    settings.deadZone = std::isfinite(settings.deadZone) ? std::clamp(settings.deadZone, 0.0f, GameSettingsData::MaxDeadZone)
                                                         : defaults.deadZone;
    settings.frameRate = NearestFrameRate(settings.frameRate);
    return settings;
}

void SettingsManager::Awake() {
    Load();
    Apply();
}

void SettingsManager::Load() {
    // Without a store, `_settings` keeps its initial values, and Awake still applies them.
    if (_store == nullptr) return;
    const GameSettingsData defaults;
    GameSettingsData stored;
    stored.soundVolume = StoredFloat(*_store, SoundVolumeKey, defaults.soundVolume, 0.0f, 1.0f);
    stored.musicVolume = StoredFloat(*_store, MusicVolumeKey, defaults.musicVolume, 0.0f, 1.0f);
    stored.vibration = StoredFlag(*_store, VibrationKey, defaults.vibration);
    stored.deadZone = StoredFloat(*_store, DeadZoneKey, defaults.deadZone, 0.0f, GameSettingsData::MaxDeadZone);
    stored.joystickFollows = StoredFlag(*_store, JoystickFollowsKey, defaults.joystickFollows);
    stored.leftHanded = StoredFlag(*_store, LeftHandedKey, defaults.leftHanded);
    // The limits keep the later conversion to an integer within range; the fraction is cut off
    // before the nearest offered rate is chosen.
    const float rate = StoredFloat(*_store, FrameRateKey, static_cast<float>(defaults.frameRate), 1.0f, 1000.0f);
    stored.frameRate = NearestFrameRate(static_cast<int32_t>(rate));
    _settings = stored;
}

void SettingsManager::Apply() {
    // Every setting is pushed again, not just the changed one, so callers need not know what
    // differs.
    engine::AudioMixer& mixer = engine::AudioSystem::Of(scene()).mixer();
    mixer.SetFloat(AudioManager::SOUND_MIXER_ID, Decibels(_settings.soundVolume));
    mixer.SetFloat(AudioManager::MUSIC_MIXER_ID, Decibels(_settings.musicVolume));
    VibrationManager::EnableVibro(_settings.vibration);
    if (_joystick != nullptr) {
        _joystick->deadZone = _settings.deadZone;
        _joystick->mode = _settings.joystickFollows ? engine::Joystick::Mode::Following : engine::Joystick::Mode::Fixed;
    }
    if (_layout != nullptr) _layout->SetHandedness(_settings.leftHanded ? Handedness::Left : Handedness::Right);
    engine::RenderSettings::Of(scene()).targetFrameRate = _settings.frameRate;
}

void SettingsManager::Change(const GameSettingsData& settings) {
    const GameSettingsData clamped = Clamped(settings);
    // Compared after clamping: asking for volume 1.5 when it is already 1 causes no write, no save
    // and no event.
    if (clamped == _settings) return;
    _settings = clamped;
    Apply();
    Keep();
    // Raised last, so listeners find the new settings already in effect and in the store.
    SettingsChangedAction.Invoke(_settings);
}

void SettingsManager::Keep() {
    if (_store == nullptr) return;
    _store->SetFloat(SoundVolumeKey, _settings.soundVolume);
    _store->SetFloat(MusicVolumeKey, _settings.musicVolume);
    _store->SetInt(VibrationKey, _settings.vibration ? 1 : 0);
    _store->SetFloat(DeadZoneKey, _settings.deadZone);
    _store->SetInt(JoystickFollowsKey, _settings.joystickFollows ? 1 : 0);
    _store->SetInt(LeftHandedKey, _settings.leftHanded ? 1 : 0);
    _store->SetInt(FrameRateKey, _settings.frameRate);
    // A slider dragged across sends many changes: the store is written once it rests.
    _unsaved = true;
    // Each change restarts the wait: changes at 0, 0.3 and 0.6 seconds lead to one save at about
    // 1.1 seconds.
    _sinceChangeSeconds = 0.0f;
}

void SettingsManager::Update() {
    if (!_unsaved) return;
    // Unscaled time is used so that the wait does not depend on the speed of game time.
    _sinceChangeSeconds += time().unscaledDeltaTime;
    if (_sinceChangeSeconds >= SaveDelaySeconds) SaveNow();
}

void SettingsManager::OnApplicationPause(bool paused) {
    // The game may be closed while paused, without another Update to finish the wait.
    if (paused) SaveNow();
}

void SettingsManager::OnDestroy() {
    SaveNow();
}

void SettingsManager::SaveNow() {
    if (!_unsaved || _store == nullptr) return;
    // Cleared before the attempt, so a failing store is not tried again on every frame; the next
    // change marks it unsaved again.
    _unsaved = false;
    if (!_store->Save()) engine::Log::Warning("Settings: the store could not be saved; the settings hold for this game");
}

} // namespace game
