#pragma once

#include "engine/services/HapticPattern.h"
#include "engine/ui/InputState.h"

#include <map>
#include <memory>

union SDL_Event;

namespace engine {

class Scene;

/// How window coordinates map to the drawable's pixels (they differ on high-density screens).
struct PixelMapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

/// Turns SDL events into the UI's InputState each frame: the mouse's left button, touches, the
/// arrow and W/A/S/D keys, the first game controller's left stick, and the navigation buttons
/// (d-pad, A and B, Enter, Space and Backspace). Escape and closing the window
/// ask to quit; F11 and Alt+Enter ask to toggle fullscreen. Also rumbles game controllers for the
/// haptics service. Needs SDL's events (it starts SDL's event and game controller subsystems).
class InputPump {
public:
    InputPump();
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    /// Reads every pending event and hands this frame's state to UISystem::Of(scene). Returns false
    /// once quitting was asked for (and from then on).
    bool Pump(Scene& scene, const PixelMapping& mapping);
    /// The state handed over by the last Pump.
    const InputState& LastState() const { return _state; }
    bool QuitRequested() const { return _quit; }
    /// True once after F11 or Alt+Enter; reading clears it.
    bool TakeFullscreenToggle();
    /// False from the window losing the keyboard focus (or being minimised) until it gets it back.
    bool HasFocus() const { return _focused; }

    /// Rumbles every connected game controller; false when none is connected or none can rumble.
    bool Rumble(const HapticRumble& rumble);
    int ControllerCount() const { return static_cast<int>(_controllers.size()); }

private:
    void Handle(const SDL_Event& event, const PixelMapping& mapping);
    void Press(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Release(int id, Vector2 position);
    int FingerId(long long sdlFinger, bool create);
    void OpenController(int deviceIndex);

    std::map<int, PointerState> _pointers;  ///< the mouse and every finger down (or up this frame), by id
    std::map<long long, int> _fingerIds;    ///< SDL finger id -> our small pointer id
    std::map<int, void*> _controllers;      ///< SDL_GameController* by joystick instance id
    KeyState _keys;
    NavigationButtons _navigationKeys; ///< the keyboard's part; the controller's is added each frame
    InputState _state;
    bool _quit = false;
    bool _toggleFullscreen = false;
    bool _focused = true;
};

} // namespace engine
