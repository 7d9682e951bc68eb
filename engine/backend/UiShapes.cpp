/*
 * Builds the unit-square polygons that interface images are drawn from, with u to the right and v
 * up. An outline kind is picked from words in the sprite name and traced as a convex polygon, and
 * Visible cuts a polygon down to the part a fill amount shows. The cutting rests on ClipHalfPlane,
 * used once for a straight fill and twice for each wedge of a radial one. Clipping a convex
 * polygon by a half-plane leaves it convex, so convex input gives pieces that can be filled
 * directly.
 */
#include "engine/backend/UiShapes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Finds the words anywhere inside the name, so "healthbar" matches "bar". `lower` must already be
// in lower case.
bool Names(const std::string& lower, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return lower.find(word) != std::string::npos; });
}

constexpr int EllipseSegments = 40;
// Steps per quarter circle: 15 degrees each, seven points a corner, 28 for the whole outline.
constexpr int CornerSegments = 6;

} // namespace

UiShapes::Outline UiShapes::OutlineOf(std::string_view sprite) {
    std::string lower;
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold.
    for (char c : sprite) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (Names(lower, {"circle", "round", "knob", "handle", "joystick", "coin", "dot", "ring"})) {
        // "rounded" names a rounded rectangle, not a circle.
        if (lower.find("rounded") == std::string::npos) return Outline::Ellipse;
    }
    if (Names(lower, {"panel", "button", "frame", "bar", "window", "background", "rounded"})) return Outline::RoundedRectangle;
    return Outline::Rectangle;
}

UnitPolygon& PolygonList::Add() {
    // A new polygon is made only when the earlier ones are all in use; otherwise an old one is
    // cleared and reused along with its storage.
    if (_count == _polygons.size()) _polygons.emplace_back();
    UnitPolygon& polygon = _polygons[_count++];
    polygon.clear();
    return polygon;
}

void UiShapes::OutlinePolygon(Outline outline, float widthPixels, float heightPixels, UnitPolygon& out) {
    out.clear();
    switch (outline) {
    case Outline::Rectangle: out.assign({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); return;
    case Outline::Ellipse:
        for (int i = 0; i < EllipseSegments; ++i) {
            // Counter-clockwise from the right edge in steps of 9 degrees: i = 10 is 90 degrees,
            // the top point (0.5, 1).
            float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(EllipseSegments);
            out.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        return;
    case Outline::RoundedRectangle: {
        float w = std::max(widthPixels, 1.0f);
        float h = std::max(heightPixels, 1.0f);
        // Three tenths of the shorter side, at most 28 pixels: 200 x 50 gives 15, while 400 x 200
        // would give 60 and is held at 28. The sizes are at least 1, so the divisions below are
        // defined.
        float radius = std::min(std::min(w, h) * 0.3f, 28.0f);
        Vector2 r(radius / w, radius / h);
        const std::array<Vector2, 4> centres = {Vector2(1 - r.x, r.y), Vector2(1 - r.x, 1 - r.y), Vector2(r.x, 1 - r.y),
                                                Vector2(r.x, r.y)};
        // Goes lower right, upper right, upper left, lower left, with arcs starting at -90, 0, 90
        // and 180 degrees. Both ends of each arc are included, and the straight sides arise
        // between one arc's end and the next one's start.
        for (int corner = 0; corner < 4; ++corner) {
            float start = -0.5f * Pi + 0.5f * Pi * static_cast<float>(corner);
            for (int i = 0; i <= CornerSegments; ++i) {
                float a = start + 0.5f * Pi * static_cast<float>(i) / static_cast<float>(CornerSegments);
                out.push_back(centres[static_cast<size_t>(corner)] + Vector2(std::cos(a), std::sin(a)) * r);
            }
        }
        return;
    }
    }
}

void UiShapes::ClipHalfPlane(const UnitPolygon& polygon, Vector2 through, Vector2 normal, UnitPolygon& out) {
    // Keeps the side `normal` points to, border included. `out` must be a different polygon from
    // the input, which would otherwise be emptied here.
    out.clear();
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = polygon[i];
        Vector2 b = polygon[(i + 1) % n];
        float da = glm::dot(a - through, normal);
        float db = glm::dot(b - through, normal);
        if (da >= 0.0f) out.push_back(a);
        // The edge crosses the line, so the crossing point is added. With distances 3 and -1 it
        // lies 3 / 4 of the way from a to b; the signs differ, so the divisor is not zero.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    // Fewer than three points enclose nothing; callers recognise an empty result by this.
    if (out.size() < 3) out.clear();
}

float UiShapes::Area(const UnitPolygon& polygon) {
    // Shoelace sum, twice the signed area: the unit square sums to 2 and gives 1. The absolute
    // value makes the winding direction irrelevant.
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i];
        Vector2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

void UiShapes::Visible(const UnitPolygon& outline, Image::Type type, Image::FillMethod method, int fillOrigin,
                       bool clockwise, float fillAmount, PolygonList& out) {
    out.Clear();
    // NaN is caught first because std::clamp would hand it on.
    float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == Image::Type::Simple || amount >= 1.0f) {
        out.Add() = outline;
        return;
    }
    // Clipping at zero could leave pieces of no width along the starting edge.
    if (amount <= 0.0f) return;
    // One piece kept by a single half-plane, dropped again when nothing of it is left.
    auto clipped = [&](Vector2 through, Vector2 normal) {
        UnitPolygon& piece = out.Add();
        ClipHalfPlane(outline, through, normal, piece);
        if (piece.empty()) out.DropLast();
    };
    switch (method) {
    case Image::FillMethod::Horizontal:
        // An amount of 0.25 from the right keeps u from 0.75 to 1. Any other origin value fills
        // from the left.
        if (fillOrigin == Image::OriginRight) clipped({1 - amount, 0}, {1, 0});
        else clipped({amount, 0}, {-1, 0});
        return;
    case Image::FillMethod::Vertical:
        if (fillOrigin == Image::OriginTop) clipped({0, 1 - amount}, {0, 1});
        else clipped({0, amount}, {0, -1});
        return;
    case Image::FillMethod::Radial360: {
        // Angles counter-clockwise from +x, y up: bottom -90, right 0, top 90, left 180. A clockwise
        // fill sweeps towards smaller angles.
        float start = (static_cast<float>(std::clamp(fillOrigin, 0, 3)) - 1.0f) * 0.5f * Pi;
        float sweep = amount * 2.0f * Pi;
        // Wedges are always built towards larger angles, so a clockwise fill starts at its far
        // end: from the top (90 degrees), 0.25 clockwise covers 0 to 90, the upper right quarter.
        float from = clockwise ? start - sweep : start;
        const Vector2 centre(0.5f, 0.5f);
        // Quarter turns at most, so each wedge is the meet of two half-planes and stays convex.
        int count = static_cast<int>(std::ceil(sweep / (0.5f * Pi) - 1e-4f));
        // An amount of 0.6 sweeps 216 degrees, 2.4 quarters, and so makes three wedges of 72
        // degrees. The small tolerance in the count keeps rounding from adding a wedge at whole
        // quarters.
        for (int i = 0; i < count; ++i) {
            float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(count);
            float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(count);
            Vector2 d0(std::cos(a0), std::sin(a0));
            Vector2 d1(std::cos(a1), std::sin(a1));
            UnitPolygon& half = out.Scratch();
            // This normal is d0 turned a quarter counter-clockwise and keeps the half turn after
            // a0; the second clip keeps the half turn before a1. What remains of both is the wedge
            // between them.
            ClipHalfPlane(outline, centre, {-d0.y, d0.x}, half);
            UnitPolygon& piece = out.Add();
            ClipHalfPlane(half, centre, {d1.y, -d1.x}, piece);
            // Happens when the polygon has no part in this wedge, as with a small piece off to one
            // side of the centre.
            if (piece.empty()) out.DropLast();
        }
        return;
    }
    }
}

} // namespace engine
