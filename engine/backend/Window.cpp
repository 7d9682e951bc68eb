#include "engine/backend/Window.h"

#include "engine/backend/X11Desktop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

std::string SdlError(const char* what) {
    const char* detail = SDL_GetError();
    return std::string(what) + " (" + (detail != nullptr && detail[0] != '\0' ? detail : "no reason given") + ")";
}

bool Set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
}

bool IsWindowless(const char* driver) {
    return driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Starts SDL's video. When a display is named, SDL should reach it; an X server refuses a
// connection now and then when clients come and go quickly (SDL then settles for its windowless
// driver), so a few more tries follow, a moment apart.
int StartVideo(bool displayNamed) {
    constexpr int Tries = 5;
    constexpr Uint32 PauseMs = 20;
    for (int attempt = 1;; ++attempt) {
        const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (started != 0 || !displayNamed || attempt == Tries || !IsWindowless(SDL_GetCurrentVideoDriver()))
            return started;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(PauseMs);
    }
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Without a display SDL falls back to its offscreen driver (EGL without a screen): right for
    // hidden windows (screenshots, tests), wrong for a game nobody could see. A driver chosen
    // explicitly with SDL_VIDEODRIVER is taken as asked.
    bool driverChosen = Set("SDL_VIDEODRIVER");
    bool displayKnown = Set("DISPLAY") || Set("WAYLAND_DISPLAY");
    if (!driverChosen && !displayKnown) {
        if (!options.hidden) {
            error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Video may be started by an earlier window; SDL counts the starts, so each Open pairs with
    // the QuitSubSystem in the destructor.
    int started = StartVideo(displayKnown && !driverChosen);
    if (!driverChosen && !displayKnown) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = "no display: " + SdlError("SDL could not start video");
        return nullptr;
    }
    if (!options.hidden && !driverChosen && IsWindowless(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display: SDL found no screen to open a window on";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    int width = options.width > 0 ? options.width : WindowOptions{}.width;
    int height = options.height > 0 ? options.height : WindowOptions{}.height;

    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
    if (window->_window == nullptr) {
        error = "no display: " + SdlError("SDL could not create a window");
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        error = "no OpenGL 3.3: " + SdlError("SDL could not create an OpenGL 3.3 core context");
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window->_window, window->_context) != 0) {
        error = "no OpenGL 3.3: " + SdlError("the OpenGL context could not be made current");
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "no OpenGL 3.3: the driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    window->_glVersion = version != nullptr ? version : "";
    if (options.fullscreen) window->SetFullscreen(true);
    return window;
}

Window::~Window() {
    if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Size(int& width, int& height) const {
    if (!X11Desktop::ServerSize(_window, width, height)) SDL_GetWindowSize(_window, &width, &height);
}

void Window::DrawableSize(int& width, int& height) const {
    if (!X11Desktop::ServerSize(_window, width, height)) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    if (_covering) {
        // Back from covering the display: the border, the place and the size it had.
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _windowed[2], _windowed[3]);
        SDL_SetWindowPosition(_window, _windowed[0], _windowed[1]);
        _covering = false;
        _fullscreen = false;
        return;
    }
    if (fullscreen && !X11Desktop::HasWindowManager(_window)) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &bounds) != 0) return;
        SDL_GetWindowPosition(_window, &_windowed[0], &_windowed[1]);
        SDL_GetWindowSize(_window, &_windowed[2], &_windowed[3]);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, bounds.x, bounds.y);
        SDL_SetWindowSize(_window, bounds.w, bounds.h);
        SDL_RaiseWindow(_window);
        _covering = true;
        _fullscreen = true;
        return;
    }
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullscreen = fullscreen;
}

} // namespace engine
