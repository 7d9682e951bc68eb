#pragma once

#include "engine/backend/WindowOptions.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

/// An SDL2 window with an OpenGL 3.3 core context made current on the calling thread. One window at
/// a time per process; main thread only.
class Window {
public:
    /// What to tell a player who has no display (appended by callers to the Open error).
    static constexpr std::string_view NoDisplayHint =
        "run `deephaul sim` for a headless run, or start the game under `xvfb-run -a`";

    /// Opens a window and its context. On failure returns null and sets `error` to one line saying
    /// what failed (e.g. "no display: SDL could not start video (...)").
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    /// Destroys the context and the window; GL objects must be released before.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the client area in screen coordinates (what mouse positions are measured in); on
    /// X11 the server's own, so a frame never misses the window whatever SDL believes.
    void Size(int& width, int& height) const;
    /// Size of the drawable area in pixels (differs from the window size on high-density screens;
    /// on X11 the server's size).
    void DrawableSize(int& width, int& height) const;
    /// Shows the frame drawn into the default framebuffer.
    void SwapBuffers();
    /// Switches fullscreen on or off. With a window manager it is the desktop's fullscreen; on a
    /// bare X server, which would leave the window as it is while SDL reports the screen's size,
    /// the window itself goes borderless over the whole display and comes back where it was.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }
    /// The OpenGL version the driver gave, e.g. "4.5 (Core Profile) Mesa 22.3.6".
    const std::string& GlVersion() const { return _glVersion; }

    /// The SDL window, for the backend's input and interface code.
    SDL_Window* NativeHandle() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr; ///< SDL_GLContext
    bool _fullscreen = false;
    bool _covering = false;       ///< fullscreen by covering the display (no window manager)
    int _windowed[4] = {0, 0, 0, 0}; ///< x, y, width, height to come back to from covering
    std::string _glVersion;
};

} // namespace engine
