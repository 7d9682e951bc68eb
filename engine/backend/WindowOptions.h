#pragma once

#include <string>

namespace engine {

/// How the game window opens. The default is a portrait phone's shape.
struct WindowOptions {
    std::string title = "Deep Haul";
    int width = 540;   ///< client area, screen coordinates
    int height = 960;  ///< client area, screen coordinates
    bool resizable = true;
    bool fullscreen = false; ///< desktop fullscreen (the desktop's resolution)
    bool hidden = false;     ///< no visible window: for offscreen rendering and tests
    bool vsync = true;
    bool audio = true;       ///< open the sound device (offscreen renders and tests do without)
};

} // namespace engine
