#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle: `x`, `y` is the lower-left corner (y grows upwards), then the size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
    /// The rectangle spanning the two corners, in either order.
    static Rect MinMax(Vector2 a, Vector2 b) {
        const Vector2 lo = glm::min(a, b);
        const Vector2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// True when `point` lies inside or on the edge.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    constexpr bool operator==(const Rect& other) const = default;
};

} // namespace engine
