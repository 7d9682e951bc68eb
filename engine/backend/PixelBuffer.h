#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// An 8-bit RGBA colour.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

/// An RGBA image in memory, rows from the top, 4 bytes a pixel.
class PixelBuffer {
public:
    PixelBuffer() = default;
    /// A `width` x `height` image filled with `fill`; negative sizes give an empty image.
    PixelBuffer(int width, int height, Rgba8 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    /// Pixel (x, y) with y down from the top; outside the image gives transparent black.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 colour);
    std::vector<uint8_t>& Bytes() { return _bytes; }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    /// Reverses the row order (OpenGL reads rows from the bottom).
    void FlipRows();

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _bytes;
};

} // namespace engine
