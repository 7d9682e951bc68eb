#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <string_view>
#include <vector>

namespace engine {

/// A convex polygon in a widget's unit square: (0, 0) lower-left, (1, 1) upper-right.
using UnitPolygon = std::vector<Vector2>;

/// The outlines of sprites and the parts of them a fill shows, as convex pieces of the unit square.
/// Sprites have no pictures; a sprite's name picks its outline: one naming a circle, round, knob,
/// handle, joystick, coin, dot or ring is an ellipse; one naming a panel, button, frame, bar, window,
/// background or rounded is a rounded rectangle; anything else (and no sprite) a plain rectangle.
class UiShapes {
public:
    enum class Outline { Rectangle, RoundedRectangle, Ellipse };

    /// The outline a sprite name stands for (see above), case-insensitive.
    static Outline OutlineOf(std::string_view sprite);
    /// The outline as a polygon of the unit square, for a widget `widthPixels` x `heightPixels` big
    /// (corners of rounded rectangles keep a constant radius in pixels).
    static UnitPolygon OutlinePolygon(Outline outline, float widthPixels, float heightPixels);
    /// The convex pieces of `outline` an image shows: all of it for a Simple image or a full fill,
    /// nothing for an empty fill; a horizontal or vertical fill keeps the share from its origin's
    /// side; a radial fill keeps the sector swept from its origin (bottom, right, top, left) in the
    /// fill's direction.
    static std::vector<UnitPolygon> Visible(const UnitPolygon& outline, Image::Type type, Image::FillMethod method,
                                            int fillOrigin, bool clockwise, float fillAmount);
    /// Keeps the part of a convex polygon where dot(point - through, normal) >= 0.
    static UnitPolygon ClipHalfPlane(const UnitPolygon& polygon, Vector2 through, Vector2 normal);
    /// Area of a polygon (either winding).
    static float Area(const UnitPolygon& polygon);
};

} // namespace engine
