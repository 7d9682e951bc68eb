/*
 * Ties window, renderers, input and sound into one game loop. Run repeats Frame, which pumps
 * input, ticks the game, makes sure the scene was drawn, passes the voices on and swaps. Drawing
 * normally happens inside the tick, through a hook Frame lends to the scene, and `_frameDraw`
 * carries its data. RenderToPixels uses the same DrawScene without a tick, on an offscreen target.
 */
#include "engine/backend/GameWindow.h"

#include "engine/backend/AudioDevice.h"
#include "engine/backend/Framebuffer.h"
#include "engine/backend/InputPump.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/UiRenderer.h"
#include "engine/backend/Window.h"
#include "engine/backend/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/RenderSettings.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, WindowAssets assets, std::string& error) {
    std::unique_ptr<GameWindow> game(new GameWindow());
    // The window comes first because the renderers need its OpenGL context.
    game->_window = Window::Open(options, error);
    if (!game->_window) return nullptr;
    // Kept on the heap at a fixed address: the audio device is given a reference to the clips,
    // which must outlive it.
    game->_assets = std::make_unique<WindowAssets>(std::move(assets));
    std::string detail;
    game->_world = WorldRenderer::Create(game->_assets->meshes, detail);
    if (!game->_world) {
        error = "no usable OpenGL 3.3: " + detail;
        return nullptr;
    }
    game->_ui = UiRenderer::Create(game->_assets->sprites, detail);
    if (!game->_ui) {
        error = "no usable OpenGL 3.3: " + detail;
        return nullptr;
    }
    game->_input = std::make_shared<InputPump>();
    if (options.audio) {
        std::string note;
        game->_audio = AudioDevice::Open(game->_assets->clips, note);
        Log::Info(note);
    }
    return game;
}

// Defined here because the header only forward-declares the member types, and unique_ptr needs
// them complete to delete them.
GameWindow::~GameWindow() = default;

void GameWindow::DrawScene(Scene& scene, int width, int height) {
    _world->Draw(scene, width, height);
    _ui->Draw(scene, width, height);
}

void GameWindow::DrawFrame() {
    DrawScene(*_frameDraw.scene, _frameDraw.width, _frameDraw.height);
    _frameDraw.drew = true;
    // The game's own hook runs last, so whatever it draws lands on top of the scene and interface.
    if (_frameDraw.previous) _frameDraw.previous();
}

bool GameWindow::Frame(Scene& scene, float dt, const TickFunction& tick) {
    if (_input->TakeFullscreenToggle()) _window->SetFullscreen(!_window->IsFullscreen());
    PixelMapping mapping;
    _window->Size(mapping.windowWidth, mapping.windowHeight);
    _window->DrawableSize(mapping.pixelWidth, mapping.pixelHeight);
    scene.screen.width = mapping.pixelWidth;
    scene.screen.height = mapping.pixelHeight;
    bool running = _input->Pump(scene, mapping);
    // True only when the focus has just changed: lost while running (false == false) or regained
    // while paused (true == true). The scene and the sound therefore hear of each change once.
    if (_input->HasFocus() == _paused) {
        _paused = !_input->HasFocus();
        scene.SetPaused(_paused);
        if (_audio) _audio->SetPaused(_paused);
    }

    // The scene draws in its own frame step (after LateUpdate, before end-of-frame routines);
    // the hook is ours only for this tick, so no dangling callback outlives the window. The game's
    // own hook is swapped out and back rather than copied, and ours holds only `this`, so setting
    // them allocates nothing.
    _frameDraw = {&scene, mapping.pixelWidth, mapping.pixelHeight, false, {}};
    _frameDraw.previous.swap(scene.onDraw);
    scene.onDraw = [this] { DrawFrame(); };
    if (tick && !_paused) tick(dt);
    // Gives the game its hook back and leaves ours in `previous`, which the next line clears.
    scene.onDraw.swap(_frameDraw.previous);
    _frameDraw.previous = nullptr;
    // Covers a paused frame, a missing tick and a tick that never reached the draw step. The
    // game's own hook is not called on this path.
    if (!_frameDraw.drew) DrawScene(scene, mapping.pixelWidth, mapping.pixelHeight);

    if (_audio) _audio->Update(scene);
    _window->SwapBuffers();
    // Even the frame in which the player quits is finished and shown; only then does the caller
    // hear of it.
    return running;
}

void GameWindow::Run(Scene& scene, const TickFunction& tick) {
    // Frames are paced to the scene's target rate: without vsync (a virtual display, a driver that
    // ignores it) the loop would otherwise spin a core. A paused game only waits for its focus.
    constexpr double PausedFrameSeconds = 0.1;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Nothing has been measured before the first frame, so it gets a nominal sixtieth of a second.
    float dt = 1.0f / 60.0f;
    while (Frame(scene, dt, tick)) {
        const int rate = RenderSettings::Of(scene).targetFrameRate;
        // A target rate of zero or less means no waiting here at all.
        const double frameSeconds = _paused ? PausedFrameSeconds : rate > 0 ? 1.0 / static_cast<double>(rate) : 0.0;
        double busy = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        // At 60 frames a second with 5 ms spent, 11.67 ms remain and the delay is cut to 11 whole
        // milliseconds.
        if (busy < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - busy) * 1000.0));
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured after the delay, so it spans the whole frame. A two-second stall advances the
        // game by only 0.1 s, and the lower bound keeps `dt` above zero.
        dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / frequency), 1e-4f, 0.1f);
        last = now;
    }
}

bool GameWindow::RenderToPixels(Scene& scene, int width, int height, PixelBuffer& image, std::string& error) {
    std::unique_ptr<Framebuffer> target = Framebuffer::Create(width, height);
    if (!target) {
        error = "cannot render offscreen at " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Saved after the target was accepted, so a refusal leaves the scene untouched; it is put back
    // once the pixels are read.
    Screen saved = scene.screen;
    scene.screen.width = width;
    scene.screen.height = height;
    target->Bind();
    DrawScene(scene, width, height);
    image = target->ReadPixels();
    Framebuffer::Unbind();
    scene.screen = saved;
    return true;
}

bool GameWindow::RenderToPng(Scene& scene, int width, int height, const std::filesystem::path& path,
                             std::string& error) {
    PixelBuffer image;
    // Nothing is written when rendering fails, and `error` then tells of the rendering.
    return RenderToPixels(scene, width, height, image, error) && PngWriter::Write(image, path, error);
}

LocalHaptics::Sink GameWindow::HapticsSink() const {
    // A weak pointer lets the sink outlive the window without keeping the input alive; once it is
    // gone, lock gives null and the call does nothing.
    std::weak_ptr<InputPump> input = _input;
    return [input](HapticPattern, const HapticRumble& rumble) {
        if (auto pump = input.lock()) pump->Rumble(rumble);
    };
}

} // namespace engine
