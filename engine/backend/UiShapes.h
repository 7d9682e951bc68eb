#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <string_view>
#include <vector>

namespace engine {

/// A convex polygon in a widget's unit square: (0, 0) lower-left, (1, 1) upper-right.
using UnitPolygon = std::vector<Vector2>;

/// Convex pieces kept in storage of their own: clearing the list keeps every polygon's room, so
/// filling it again each frame allocates nothing once it has held as many points.
class PolygonList {
public:
    void Clear() { _count = 0; }
    /// A new, empty polygon at the end.
    UnitPolygon& Add();
    /// Takes the last polygon off again (one that came out empty).
    void DropLast() { --_count; }
    size_t Size() const { return _count; }
    bool Empty() const { return _count == 0; }
    const UnitPolygon& operator[](size_t index) const { return _polygons[index]; }
    const UnitPolygon* begin() const { return _polygons.data(); }
    const UnitPolygon* end() const { return _polygons.data() + _count; }
    /// Room for a polygon between two steps of clipping.
    UnitPolygon& Scratch() { return _scratch; }

private:
    std::vector<UnitPolygon> _polygons;
    size_t _count = 0;
    UnitPolygon _scratch;
};

/// The outlines of sprites and the parts of them a fill shows, as convex pieces of the unit square.
/// Sprites have no pictures; a sprite's name picks its outline: one naming a circle, round, knob,
/// handle, joystick, coin, dot or ring is an ellipse; one naming a panel, button, frame, bar, window,
/// background or rounded is a rounded rectangle; anything else (and no sprite) a plain rectangle.
/// Results go into the caller's storage, which the drawing keeps from frame to frame.
class UiShapes {
public:
    enum class Outline { Rectangle, RoundedRectangle, Ellipse };

    /// The outline a sprite name stands for (see above), case-insensitive.
    static Outline OutlineOf(std::string_view sprite);
    /// The outline as a polygon of the unit square into `out`, for a widget `widthPixels` x
    /// `heightPixels` big (corners of rounded rectangles keep a constant radius in pixels).
    static void OutlinePolygon(Outline outline, float widthPixels, float heightPixels, UnitPolygon& out);
    /// The convex pieces of `outline` an image shows, into `out` (cleared first): all of it for a
    /// Simple image or a full fill, nothing for an empty fill; a horizontal or vertical fill keeps
    /// the share from its origin's side; a radial fill keeps the sector swept from its origin
    /// (bottom, right, top, left) in the fill's direction.
    static void Visible(const UnitPolygon& outline, Image::Type type, Image::FillMethod method, int fillOrigin,
                        bool clockwise, float fillAmount, PolygonList& out);
    /// Keeps the part of a convex polygon where dot(point - through, normal) >= 0, into `out`
    /// (another polygon than `polygon`); empty when less than a triangle is left.
    static void ClipHalfPlane(const UnitPolygon& polygon, Vector2 through, Vector2 normal, UnitPolygon& out);
    /// Area of a polygon (either winding).
    static float Area(const UnitPolygon& polygon);
};

} // namespace engine
