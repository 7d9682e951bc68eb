/*
 * Collects SDL events into one input snapshot a frame and passes it to the scene's UI. Pump first
 * drops pointers that went up last frame and clears the edge flags, then sends each polled event
 * through Handle, which updates the pointers, held keys and open controllers. Those outlive the
 * frame, while the snapshot is rebuilt from them, with the first controller's stick and buttons
 * read directly on top. Quit and fullscreen requests stay behind as flags for the caller to
 * collect.
 */
#include "engine/backend/InputPump.h"

#include "engine/core/Scene.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The half added to x and y aims at the middle of the window cell. With an 800x600 window on
// 1600x1200 pixels, (0, 0) becomes (1, 1199). A window size of zero counts as 1, so the division
// is always defined.
Vector2 WindowToPixels(int x, int y, const PixelMapping& m) {
    float sx = static_cast<float>(m.pixelWidth) / static_cast<float>(std::max(m.windowWidth, 1));
    float sy = static_cast<float>(m.pixelHeight) / static_cast<float>(std::max(m.windowHeight, 1));
    // SDL counts y down from the top; the UI counts it up from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(m.pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL gives touches as fractions of the window, so only the pixel size matters: y = 0.25 on a
// height of 1000 gives 750 from the bottom.
Vector2 TouchToPixels(float x, float y, const PixelMapping& m) {
    return {x * static_cast<float>(m.pixelWidth), (1.0f - y) * static_cast<float>(m.pixelHeight)};
}

// SDL's axis range is -32768 to 32767, so the lowest value divides to just under -1 and needs the
// clamp.
float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f, 1.0f);
}

void SetKey(KeyState& keys, SDL_Keycode key, bool down) {
    switch (key) {
    case SDLK_LEFT: keys.left = down; break;
    case SDLK_RIGHT: keys.right = down; break;
    case SDLK_UP: keys.up = down; break;
    case SDLK_DOWN: keys.down = down; break;
    case SDLK_a: keys.a = down; break;
    case SDLK_d: keys.d = down; break;
    case SDLK_w: keys.w = down; break;
    case SDLK_s: keys.s = down; break;
    default: break;
    }
}

// Enter and Space press the selected button, Backspace presses a screen's close button.
void SetNavigationKey(NavigationButtons& navigation, SDL_Keycode key, bool down) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: navigation.submit = down; break;
    case SDLK_BACKSPACE: navigation.cancel = down; break;
    default: break;
    }
}

// The first controller's d-pad moves the selection, A presses, B closes.
void AddControllerNavigation(SDL_GameController* controller, NavigationButtons& navigation) {
    const auto held = [controller](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(controller, button) != 0;
    };
    navigation.up = navigation.up || held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    navigation.down = navigation.down || held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    navigation.left = navigation.left || held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    navigation.right = navigation.right || held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    navigation.submit = navigation.submit || held(SDL_CONTROLLER_BUTTON_A);
    navigation.cancel = navigation.cancel || held(SDL_CONTROLLER_BUTTON_B);
}

} // namespace

// Opens the controllers already plugged in; later ones come through SDL_CONTROLLERDEVICEADDED. If
// SDL also announces one opened here, OpenController drops the second open.
InputPump::InputPump() {
    SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

InputPump::~InputPump() {
    // Controllers must be closed while their subsystem is still running.
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void InputPump::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    // A device index shifts as devices come and go. The instance id stays with the device while it
    // is connected, and the removal event names it.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (_controllers.count(id) != 0) {
        SDL_GameControllerClose(controller); // already open: SDL counts opens
        return;
    }
    _controllers[id] = controller;
}

int InputPump::FingerId(long long sdlFinger, bool create) {
    auto it = _fingerIds.find(sdlFinger);
    if (it != _fingerIds.end()) return it->second;
    // Moves and releases of an unknown finger get an id that FingerId never hands out, so that
    // Move and Release find no pointer and do nothing.
    if (!create) return PointerState::MouseId - 1;
    // The smallest id no finger down uses, so ids stay small like a phone's.
    int id = 0;
    while (std::any_of(_fingerIds.begin(), _fingerIds.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    _fingerIds[sdlFinger] = id;
    return id;
}

void InputPump::Press(int id, Vector2 position) {
    PointerState& pointer = _pointers[id];
    pointer.id = id;
    pointer.position = position;
    pointer.pressed = true;
    pointer.down = true;
}

// Only a pointer that is down is tracked, so a mouse moving with no button held leaves no entry.
void InputPump::Move(int id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it != _pointers.end() && it->second.down) it->second.position = position;
}

// The entry stays until the next Pump, so the UI sees the release. A tap that starts and ends
// within one frame arrives with pressed and released both set and down false.
void InputPump::Release(int id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    it->second.position = position;
    it->second.down = false;
    it->second.released = true;
}

void InputPump::Handle(const SDL_Event& event, const PixelMapping& mapping) {
    switch (event.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
        // A key released while another window had focus never reports; forget them all.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            _keys = {};
            _navigationKeys = {};
            _focused = false;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focused = true;
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) _quit = true;
        // Key repeats are left out, or holding F11 would keep asking for the toggle.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_F11 ||
                                      (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
            _toggleFullscreen = true;
        }
        SetKey(_keys, event.key.keysym.sym, true);
        SetNavigationKey(_navigationKeys, event.key.keysym.sym, true);
        break;
    case SDL_KEYUP:
        SetKey(_keys, event.key.keysym.sym, false);
        SetNavigationKey(_navigationKeys, event.key.keysym.sym, false);
        break;
    // Touches also arrive as synthetic mouse events; the finger events already count them.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Press(PointerState::MouseId, WindowToPixels(event.button.x, event.button.y, mapping));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Release(PointerState::MouseId, WindowToPixels(event.button.x, event.button.y, mapping));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Move(PointerState::MouseId, WindowToPixels(event.motion.x, event.motion.y, mapping));
        }
        break;
    case SDL_FINGERDOWN:
        Press(FingerId(event.tfinger.fingerId, true), TouchToPixels(event.tfinger.x, event.tfinger.y, mapping));
        break;
    case SDL_FINGERMOTION:
        Move(FingerId(event.tfinger.fingerId, false), TouchToPixels(event.tfinger.x, event.tfinger.y, mapping));
        break;
    case SDL_FINGERUP: {
        int id = FingerId(event.tfinger.fingerId, false);
        Release(id, TouchToPixels(event.tfinger.x, event.tfinger.y, mapping));
        // Forgotten only after the release has used it; from here the next finger down may take
        // the same small id.
        _fingerIds.erase(event.tfinger.fingerId);
        break;
    }
    // Here `which` is a device index, but in the removal event below it is an instance id, the key
    // of _controllers.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = _controllers.find(event.cdevice.which);
        if (it != _controllers.end()) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            _controllers.erase(it);
        }
        break;
    }
    default: break;
    }
}

bool InputPump::Pump(Scene& scene, const PixelMapping& mapping) {
    // Pointers released last frame are gone; edges last one frame.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (!it->second.down) {
            it = _pointers.erase(it);
            continue;
        }
        // Cleared before polling, so a flag set by this frame's events survives until the next
        // Pump.
        it->second.pressed = false;
        it->second.released = false;
        ++it;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, mapping);

    // Field by field: the pointer list keeps its room from frame to frame.
    _state.pointers.clear();
    for (const auto& [id, pointer] : _pointers) _state.pointers.push_back(pointer);
    _state.keys = _keys;
    // The controller's buttons are added to this copy, not to _navigationKeys, where a released
    // button would stay held.
    _state.navigation = _navigationKeys;
    _state.gamepadLeftStick = Vector2(0.0f);
    if (!_controllers.empty()) {
        // The map is ordered by instance id, so the first controller is the connected one with the
        // lowest id.
        auto* controller = static_cast<SDL_GameController*>(_controllers.begin()->second);
        // SDL's stick y grows downwards; negating it makes up positive.
        _state.gamepadLeftStick = {Axis(controller, SDL_CONTROLLER_AXIS_LEFTX), -Axis(controller, SDL_CONTROLLER_AXIS_LEFTY)};
        AddControllerNavigation(controller, _state.navigation);
    }
    UISystem::Of(scene).SetInput(_state);
    // Nothing resets _quit, and the frame that asks to quit still delivers its input.
    return !_quit;
}

bool InputPump::TakeFullscreenToggle() {
    return std::exchange(_toggleFullscreen, false);
}

bool InputPump::Rumble(const HapticRumble& rumble) {
    // Maps 0..1 to SDL's full 16-bit range, so 0.5 gives 32768; clamping first keeps the cast in
    // range.
    auto strength = [](float v) { return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
    bool any = false;
    for (auto& [id, controller] : _controllers) {
        // SDL returns 0 on success. A negative duration becomes 0, since the unsigned cast would
        // turn it into a very long one.
        if (SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller), strength(rumble.lowFrequency),
                                     strength(rumble.highFrequency),
                                     static_cast<Uint32>(std::max(rumble.durationMilliseconds, 0))) == 0) {
            any = true;
        }
    }
    return any;
}

} // namespace engine
