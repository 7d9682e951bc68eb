#pragma once

#include "engine/backend/PixelBuffer.h"

#include <memory>

namespace engine {

/// An offscreen OpenGL render target: an RGBA8 colour buffer and a depth buffer. Needs a current
/// context for its whole life.
class Framebuffer {
public:
    /// Creates a `width` x `height` target; null when the driver refuses it.
    static std::unique_ptr<Framebuffer> Create(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// Draws go here until Unbind (sets the viewport to the whole target).
    void Bind() const;
    /// Draws go to the window again.
    static void Unbind();
    /// Reads the whole target back, rows from the top.
    PixelBuffer ReadPixels() const;

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    Framebuffer() = default;

    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
