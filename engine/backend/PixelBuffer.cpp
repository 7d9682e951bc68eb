/*
 * Keeps an image as one tightly packed byte array, with no padding between rows. At and Set check
 * their bounds and turn a coordinate pair into the same byte offset, and FlipRows reverses the
 * rows in place.
 */
#include "engine/backend/PixelBuffer.h"

#include <algorithm>

namespace engine {

PixelBuffer::PixelBuffer(int width, int height, Rgba8 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    _bytes.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    for (size_t i = 0; i < _bytes.size(); i += 4) {
        _bytes[i] = fill.r;
        _bytes[i + 1] = fill.g;
        _bytes[i + 2] = fill.b;
        _bytes[i + 3] = fill.a;
    }
}

Rgba8 PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // In an image 4 pixels wide, (1, 2) is pixel 2 * 4 + 1 = 9 and starts at byte 36. Widening
    // before multiplying keeps large images from overflowing int.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_bytes[i], _bytes[i + 1], _bytes[i + 2], _bytes[i + 3]};
}

void PixelBuffer::Set(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _bytes[i] = colour.r;
    _bytes[i + 1] = colour.g;
    _bytes[i + 2] = colour.b;
    _bytes[i + 3] = colour.a;
}

void PixelBuffer::FlipRows() {
    size_t row = static_cast<size_t>(_width) * 4;
    // The two ends meet in the middle, so an odd height leaves its centre row alone and an empty
    // image does nothing.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_bytes.begin() + static_cast<std::ptrdiff_t>(top * row),
                         _bytes.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         _bytes.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

} // namespace engine
