#pragma once

struct SDL_Window;

namespace engine {

/// What SDL does not tell about an X11 desktop. On other video drivers (Wayland, offscreen) the
/// answers are the neutral ones: a window manager is taken to be there, and SDL's sizes to be true.
class X11Desktop {
public:
    /// True unless the window is on an X11 display where no window manager runs (a bare X server,
    /// a virtual display): there a fullscreen request is never carried out.
    static bool HasWindowManager(SDL_Window* window);
    /// The window's size as the X server has it, which is what is drawn into; false when the window
    /// is not an X11 one (SDL's own sizes are right there).
    static bool ServerSize(SDL_Window* window, int& width, int& height);
};

} // namespace engine
