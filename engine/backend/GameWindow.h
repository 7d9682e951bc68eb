#pragma once

#include "engine/backend/PixelBuffer.h"
#include "engine/backend/WindowAssets.h"
#include "engine/backend/WindowOptions.h"
#include "engine/services/LocalHaptics.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioDevice;
class InputPump;
class Scene;
class UiRenderer;
class Window;
class WorldRenderer;

/// The windowed game: a window, its renderers, input and audio. Each frame pumps input into the
/// scene's UISystem, calls the caller's tick (which ticks the scene; the scene's draw step draws
/// the world and the interface), hands the audio voices to the sound device and shows the frame.
/// Main thread only.
class GameWindow {
public:
    /// The caller's frame: advance the game by `dt` seconds (normally `scene.Tick(dt)`).
    using TickFunction = std::function<void(float dt)>;

    /// Opens the window and builds the renderers, which draw with `assets`; null with a one-line
    /// `error` when there is no display or no usable OpenGL 3.3 (print Window::NoDisplayHint with it).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, WindowAssets assets, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// One frame of `dt` seconds: sets the scene's screen to the drawable size, pumps input, ticks,
    /// draws (inside the scene's draw step, or after the tick if it drew nothing), plays audio,
    /// swaps. While the window has lost the focus the game is paused: the scene hears
    /// OnApplicationPause(true), is not ticked and the sound holds, until the focus comes back
    /// (OnApplicationPause(false)). Returns false once the player asked to quit (Escape, closing
    /// the window).
    bool Frame(Scene& scene, float dt, const TickFunction& tick);
    /// True while the game is paused for the lost focus.
    bool IsPaused() const { return _paused; }
    /// Runs frames until quit, at most RenderSettings::targetFrameRate a second; `dt` is measured
    /// by the clock and capped at a tenth of a second.
    void Run(Scene& scene, const TickFunction& tick);

    /// Draws the scene as it stands (no tick) into a `width` x `height` offscreen image, with the
    /// scene's screen set to that size while drawing. False with `error` if the target is refused.
    bool RenderToPixels(Scene& scene, int width, int height, PixelBuffer& image, std::string& error);
    /// RenderToPixels, then writes the image as a PNG (parent folders are created).
    bool RenderToPng(Scene& scene, int width, int height, const std::filesystem::path& path, std::string& error);

    /// A sink for LocalHaptics::SetSink that rumbles the connected game controllers; it does
    /// nothing once this window is gone.
    LocalHaptics::Sink HapticsSink() const;

    Window& window() { return *_window; }
    InputPump& input() { return *_input; }
    /// The sound device, or null when the window was opened without audio.
    AudioDevice* audio() { return _audio.get(); }
    const WindowAssets& assets() const { return *_assets; }

private:
    GameWindow() = default;
    void DrawScene(Scene& scene, int width, int height);
    /// The scene's draw step during Frame's tick.
    void DrawFrame();

    // What the draw step of the frame being ticked draws, and the game's own hook it calls after.
    struct FrameDraw {
        Scene* scene = nullptr;
        int width = 0;
        int height = 0;
        bool drew = false;
        std::function<void()> previous;
    };

    // Declared so that the renderers go before the window (and its OpenGL context).
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowAssets> _assets;
    std::unique_ptr<WorldRenderer> _world;
    std::unique_ptr<UiRenderer> _ui;
    std::shared_ptr<InputPump> _input;
    std::unique_ptr<AudioDevice> _audio;
    bool _paused = false;
    FrameDraw _frameDraw;
};

} // namespace engine
