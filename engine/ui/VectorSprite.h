#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

#include <vector>

namespace engine {

/// A picture made of filled convex polygons in its widget's unit square ((0, 0) lower-left,
/// (1, 1) upper-right), drawn in order, later pieces over earlier ones. Each piece's colour is
/// multiplied by the image's colour, so a white image shows the picture as drawn.
struct VectorSprite {
    struct Piece {
        std::vector<Vector2> polygon; ///< convex, either winding
        Color color;
    };
    std::vector<Piece> pieces;
};

} // namespace engine
