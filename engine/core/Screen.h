#pragma once

namespace engine {

/// Size of the screen in pixels; the window sets it, headless runs keep a portrait phone's shape.
struct Screen {
    int width = 540;
    int height = 960;
    float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

} // namespace engine
