#pragma once

#include "engine/ui/VectorSprite.h"

#include <initializer_list>

namespace game::art {

/// The glint the icons share.
inline constexpr engine::Color Shine(1.0f, 1.0f, 1.0f, 0.6f);

/// `color` darker (below 1) or lighter (above 1) by `factor`, its alpha kept.
inline engine::Color Shaded(engine::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

/// Paints a VectorSprite from simple filled shapes, in the unit square ((0, 0) lower-left), each
/// shape over the ones before it.
class SpritePainter {
public:
    /// An ellipse around `centre` with radii `radius` (x and y).
    SpritePainter& Ellipse(engine::Vector2 centre, engine::Vector2 radius, engine::Color color, int segments = 32);
    /// A circle: an ellipse with equal radii.
    SpritePainter& Circle(engine::Vector2 centre, float radius, engine::Color color, int segments = 32);
    /// A convex polygon through `points`.
    SpritePainter& Polygon(std::initializer_list<engine::Vector2> points, engine::Color color);
    /// A five-pointed star around `centre`, its points at `outer` and its notches at `inner`, a point upward.
    SpritePainter& Star(engine::Vector2 centre, float outer, float inner, engine::Color color);
    /// A wedge of a disc around `centre` from `fromDegrees` to `toDegrees` (counter-clockwise from +x),
    /// at most 180 degrees wide so that it stays convex.
    SpritePainter& Wedge(engine::Vector2 centre, float radius, float fromDegrees, float toDegrees, engine::Color color);
    /// A straight bar `width` thick from `from` to `to`.
    SpritePainter& Stroke(engine::Vector2 from, engine::Vector2 to, float width, engine::Color color);
    /// Every piece of `picture`, shrunk by `scale` and moved so that its square's lower-left corner
    /// lies at `corner`: a picture drawn small inside another.
    SpritePainter& Picture(const engine::VectorSprite& picture, engine::Vector2 corner, float scale);

    engine::VectorSprite Take() { return std::move(_sprite); }

private:
    engine::VectorSprite _sprite;
};

} // namespace game::art
