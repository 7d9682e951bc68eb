#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/GameSettingsData.h"

#include <string_view>

namespace engine {
class Joystick;
class PreferenceStore;
} // namespace engine

namespace game {

class ScreenLayoutController;

/// The player's settings: read from the store at set-up (a value that is missing, of the wrong
/// kind or out of range is the default, with a warning), put in effect at once whenever one
/// changes (the mixer's volumes, vibration, the joystick, the layout's hand, the frame rate) and
/// written back to the store, saved half a second after the last change and when the game pauses
/// or ends.
class SettingsManager : public engine::Component {
public:
    /// Raised after every change, with the settings now in effect.
    engine::Event<const GameSettingsData&> SettingsChangedAction;

    /// Set before set-up; each may be null (nothing kept, no joystick, no layout).
    void SetStore(engine::PreferenceStore* store) { _store = store; }
    void SetJoystick(engine::Joystick* joystick) { _joystick = joystick; }
    void SetLayout(ScreenLayoutController* layout) { _layout = layout; }

    const GameSettingsData& Settings() const { return _settings; }
    /// Takes `settings` (clamped into range, an unknown frame rate becoming the nearest offered),
    /// puts them in effect and keeps them.
    void Change(const GameSettingsData& settings);

    /// The store's keys.
    static constexpr std::string_view SoundVolumeKey = "SETTINGS_SOUND_VOLUME";
    static constexpr std::string_view MusicVolumeKey = "SETTINGS_MUSIC_VOLUME";
    static constexpr std::string_view VibrationKey = "SETTINGS_VIBRATION";
    static constexpr std::string_view DeadZoneKey = "SETTINGS_DEAD_ZONE";
    static constexpr std::string_view JoystickFollowsKey = "SETTINGS_JOYSTICK_FOLLOWS";
    static constexpr std::string_view LeftHandedKey = "SETTINGS_LEFT_HANDED";
    static constexpr std::string_view FrameRateKey = "SETTINGS_FRAME_RATE";
    /// Seconds after the last change that the store is saved.
    static constexpr float SaveDelaySeconds = 0.5f;

    /// `settings` with every value in range.
    static GameSettingsData Clamped(GameSettingsData settings);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Load();
    void Apply();
    void Keep();
    void SaveNow();

    engine::PreferenceStore* _store = nullptr;
    engine::Joystick* _joystick = nullptr;
    ScreenLayoutController* _layout = nullptr;
    GameSettingsData _settings;
    bool _unsaved = false;
    float _sinceChangeSeconds = 0.0f;
};

} // namespace game
