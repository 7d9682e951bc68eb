/*
 * A plain value type for RGBA colours, where a tint multiplies two colours and a blend moves from
 * one to the other, alpha included. A default colour is opaque white, which leaves the other side
 * of a tint unchanged. The operations return new colours and leave their operands alone.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An RGBA colour, each channel in [0, 1] (not clamped; the backend clamps when drawing).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    /// The same colour with alpha `alpha`.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Channel-wise product (a tint).
    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // Compares the floats exactly, so a colour reached by arithmetic can differ from a nearly
    // equal constant.
    constexpr bool operator==(const Color& other) const = default;
    Vector4 ToVector4() const { return {r, g, b, a}; }
    /// Channel-wise interpolation; `t` clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t) {
        // From 0.2 to 0.6, t = 0.5 gives 0.4, and t = 3 stops at 0.6 instead of reaching 1.4.
        const float s = Clamp01(t);
        return {from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s, from.b + (to.b - from.b) * s,
                from.a + (to.a - from.a) * s};
    }
};

} // namespace engine
