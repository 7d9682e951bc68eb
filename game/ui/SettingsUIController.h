#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/GameSettingsData.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Slider;
class Text;
} // namespace engine

namespace game {

class SettingsManager;

/// The settings panel: sliders for the sound, the music and the joystick's dead zone, and buttons
/// that switch vibration, the joystick's way and the hand it sits for, and step through the
/// frame rates. Every change goes to the settings manager, which puts it in effect at once; the
/// panel shows the settings in effect whenever it opens or they change. A HUD button opens it.
class SettingsUIController : public engine::Component {
public:
    struct Controls {
        engine::Slider* sound = nullptr;
        engine::Slider* music = nullptr;
        engine::Slider* deadZone = nullptr;
        engine::Text* soundValue = nullptr;
        engine::Text* musicValue = nullptr;
        engine::Text* deadZoneValue = nullptr;
        engine::Button* vibration = nullptr;
        engine::Text* vibrationLabel = nullptr;
        engine::Button* joystick = nullptr;
        engine::Text* joystickLabel = nullptr;
        engine::Button* hand = nullptr;
        engine::Text* handLabel = nullptr;
        engine::Button* frameRate = nullptr;
        engine::Text* frameRateLabel = nullptr;
    };

    /// Set before set-up.
    void SetSettingsManager(SettingsManager* settings) { _settings = settings; }
    void SetControls(const Controls& controls) { _controls = controls; }
    /// The panel's canvas (shown while open), the HUD button that opens it and its close buttons.
    void SetScreen(engine::Canvas* canvas, engine::Button* open, engine::Button* close, engine::Button* close2);

    /// Shows the panel with the settings in effect.
    void Open();
    void Close();
    bool IsOpen() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSettingsChanged(const GameSettingsData& settings);
    /// The settings in effect changed by `edit`, handed to the manager.
    void Edit(const std::function<void(GameSettingsData&)>& edit);
    void Show(const GameSettingsData& settings);

    SettingsManager* _settings = nullptr;
    Controls _controls;
    engine::Canvas* _canvas = nullptr;
    engine::Button* _open = nullptr;
    engine::Button* _close = nullptr;
    engine::Button* _close2 = nullptr;
    std::vector<std::function<void()>> _unsubscribe; ///< removes each handler added at set-up
};

} // namespace game
