/*
 * Builds a vector sprite out of flat-coloured polygons. Each shape works out its corner points and
 * appends one or more pieces to the shared sprite, in call order, then returns the painter so that
 * calls can be chained. Circle goes through Ellipse, while Stroke and the points of Star go
 * through Polygon.
 */
#include "game/art/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace game::art {

using engine::Vector2;

SpritePainter& SpritePainter::Ellipse(Vector2 centre, Vector2 radius, engine::Color color, int segments) {
    segments = std::max(segments, 3);
    engine::VectorSprite::Piece piece{{}, color};
    // The loop stops before a full turn, so the first point is not repeated: 4 segments give 0,
    // 90, 180 and 270 degrees.
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(segments);
        piece.polygon.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    _sprite.pieces.push_back(std::move(piece));
    return *this;
}

SpritePainter& SpritePainter::Circle(Vector2 centre, float radius, engine::Color color, int segments) {
    return Ellipse(centre, Vector2(radius), color, segments);
}

SpritePainter& SpritePainter::Polygon(std::initializer_list<Vector2> points, engine::Color color) {
    _sprite.pieces.push_back({std::vector<Vector2>(points), color});
    return *this;
}

SpritePainter& SpritePainter::Star(Vector2 centre, float outer, float inner, engine::Color color) {
    // A star is not convex: its inner pentagon and five point triangles are.
    auto at = [&](float degrees, float radius) {
        const float a = glm::radians(degrees);
        return centre + Vector2(std::cos(a), std::sin(a)) * radius;
    };
    engine::VectorSprite::Piece core{{}, color};
    // These corners start at 126 degrees, midway between two tips, and are the same ones the point
    // triangles stand on: the tip at 90 uses 54 and 126.
    for (int i = 0; i < 5; ++i) core.polygon.push_back(at(90.0f + 36.0f + 72.0f * static_cast<float>(i), inner));
    _sprite.pieces.push_back(std::move(core));
    for (int i = 0; i < 5; ++i) {
        const float tip = 90.0f + 72.0f * static_cast<float>(i);
        Polygon({at(tip - 36.0f, inner), at(tip, outer), at(tip + 36.0f, inner)}, color);
    }
    return *this;
}

SpritePainter& SpritePainter::Wedge(Vector2 centre, float radius, float fromDegrees, float toDegrees,
                                    engine::Color color) {
    engine::VectorSprite::Piece piece{{centre}, color};
    // About one step per 8 degrees, rounded down: a 90 degree wedge gets 11 steps, so 12 rim
    // points plus the centre. The sweep may also run backwards.
    const int steps = std::max(2, static_cast<int>(std::abs(toDegrees - fromDegrees) / 8.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps));
        piece.polygon.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    _sprite.pieces.push_back(std::move(piece));
    return *this;
}

SpritePainter& SpritePainter::Stroke(Vector2 from, Vector2 to, float width, engine::Color color) {
    const Vector2 along = to - from;
    const float length = glm::length(along);
    // Without a length there is no direction, and the division below would be by zero; written
    // this way the test also stops NaN.
    if (!(length > 0.0f)) return *this;
    // Perpendicular to the line and half the width long: from (0, 0) to (10, 0) at width 2 it is
    // (0, 1).
    const Vector2 side = Vector2(-along.y, along.x) * (0.5f * width / length);
    return Polygon({from - side, to - side, to + side, from + side}, color);
}

SpritePainter& SpritePainter::Picture(const engine::VectorSprite& picture, Vector2 corner, float scale) {
    for (const engine::VectorSprite::Piece& piece : picture.pieces) {
        engine::VectorSprite::Piece placed{{}, piece.color};
        // Scaling comes before the shift, so the picture's origin lands on the corner: (4, 2) at
        // scale 0.5 and corner (10, 10) becomes (12, 11).
        for (const Vector2& point : piece.polygon) placed.polygon.push_back(corner + point * scale);
        _sprite.pieces.push_back(std::move(placed));
    }
    return *this;
}

} // namespace game::art
