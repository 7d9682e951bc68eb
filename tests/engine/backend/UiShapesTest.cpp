/*
 * Checks the geometry of UI images: which outline a sprite name selects, the polygon for that
 * outline, and the pieces left when a fill shows part of it. Shapes live in a unit square with y
 * up, so areas are shares of the image's rectangle. The tests measure results with TotalArea and
 * probe single points with Covers, since a fill of the right size could still lie on the wrong
 * side.
 */
#include "engine/backend/UiShapes.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using engine::Image;
using engine::PolygonList;
using engine::UiShapes;
using engine::UnitPolygon;
using engine::Vector2;

// What an image shows, into one list for every call, as the drawing reuses its own: a piece left
// over from an earlier, larger result would show here.
const PolygonList& Visible(const UnitPolygon& outline, Image::Type type, Image::FillMethod method, int origin,
                           bool clockwise, float amount) {
    // Each call overwrites this list, so the returned reference is good only until the next one;
    // tests that keep a result take a copy with auto.
    static PolygonList pieces;
    UiShapes::Visible(outline, type, method, origin, clockwise, amount, pieces);
    return pieces;
}

// Takes the size in pixels but yields unit coordinates; the size matters where a corner radius is
// kept in pixels.
UnitPolygon OutlinePolygon(UiShapes::Outline outline, float widthPixels, float heightPixels) {
    UnitPolygon polygon;
    UiShapes::OutlinePolygon(outline, widthPixels, heightPixels, polygon);
    return polygon;
}

// Adds up the pieces, so an overlap would count twice and show as too large an area.
float TotalArea(const PolygonList& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), 0.0f,
                           [](float sum, const UnitPolygon& p) { return sum + UiShapes::Area(p); });
}

// A point is covered when it lies in at least one piece. A radial fill beyond half a turn has an
// inward corner at the centre and cannot be one convex polygon, so each piece is tested alone.
bool Covers(const PolygonList& pieces, Vector2 point) {
    for (const UnitPolygon& piece : pieces) {
        bool inside = true;
        for (size_t i = 0; i < piece.size() && inside; ++i) {
            Vector2 a = piece[i];
            Vector2 b = piece[(i + 1) % piece.size()];
            // The cross product is positive when the point is to the left of the edge from a to b,
            // so pieces must be convex and counter-clockwise. The small tolerance counts points on
            // an edge as inside.
            float side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
            inside = side >= -1e-6f;
        }
        if (inside) return true;
    }
    return false;
}

const UnitPolygon Square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(UiShapes, SpriteNamesPickTheirOutline) {
    const std::pair<const char*, UiShapes::Outline> cases[] = {
        {"", UiShapes::Outline::Rectangle},
        {"icon_gem", UiShapes::Outline::Rectangle},
        {"JoystickBackground", UiShapes::Outline::Ellipse},
        {"handle", UiShapes::Outline::Ellipse},
        {"coin_soft", UiShapes::Outline::Ellipse},
        {"Panel_Shop", UiShapes::Outline::RoundedRectangle},
        {"button_green", UiShapes::Outline::RoundedRectangle},
        {"rounded_box", UiShapes::Outline::RoundedRectangle},
        {"HealthBar", UiShapes::Outline::RoundedRectangle},
    };
    for (const auto& [sprite, outline] : cases) {
        SCOPED_TRACE(sprite);
        EXPECT_EQ(UiShapes::OutlineOf(sprite), outline);
    }
}

TEST(UiShapes, LinearFillsKeepTheShareFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Vector2 inside;   ///< a point a 30% fill shows
        Vector2 outside;  ///< a point it leaves out
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::OriginLeft, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {Image::FillMethod::Horizontal, Image::OriginRight, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {Image::FillMethod::Vertical, Image::OriginBottom, {0.5f, 0.2f}, {0.5f, 0.4f}},
        {Image::FillMethod::Vertical, Image::OriginTop, {0.5f, 0.8f}, {0.5f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        auto pieces = Visible(Square, Image::Type::Filled, c.method, c.origin, true, 0.3f);
        EXPECT_NEAR(TotalArea(pieces), 0.3f, 1e-5f);
        // A 30% fill from the left keeps x up to 0.3, so 0.2 shows and 0.4 does not; from the
        // right it keeps x from 0.7 on.
        EXPECT_TRUE(Covers(pieces, c.inside));
        EXPECT_FALSE(Covers(pieces, c.outside));
    }
}

TEST(UiShapes, RadialFillSweepsFromItsOriginInItsDirection) {
    struct Case {
        int origin;
        bool clockwise;
        Vector2 firstQuarter; ///< a point a 25% fill shows
    };
    // Clockwise on screen (y up): from the bottom towards the left, from the top towards the right.
    const Case cases[] = {
        {Image::Origin360Bottom, true, {0.3f, 0.1f}}, {Image::Origin360Bottom, false, {0.7f, 0.1f}},
        {Image::Origin360Top, true, {0.7f, 0.9f}},    {Image::Origin360Top, false, {0.3f, 0.9f}},
        {Image::Origin360Right, true, {0.9f, 0.3f}},  {Image::Origin360Left, true, {0.1f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin * 10 + (c.clockwise ? 1 : 0));
        auto quarter = Visible(Square, Image::Type::Filled, Image::FillMethod::Radial360, c.origin, c.clockwise, 0.25f);
        EXPECT_TRUE(Covers(quarter, c.firstQuarter));
        // The same point mirrored through the centre, (0.3, 0.1) to (0.7, 0.9), lies in the
        // opposite quarter.
        EXPECT_FALSE(Covers(quarter, Vector2(1.0f) - c.firstQuarter));
        // Over a square the area swept grows with the angle exactly at every eighth of a turn.
        for (int eighths = 1; eighths < 8; ++eighths) {
            float amount = static_cast<float>(eighths) / 8.0f;
            auto pieces = Visible(Square, Image::Type::Filled, Image::FillMethod::Radial360, c.origin, c.clockwise, amount);
            // One eighth of a turn from the middle of a side reaches a corner: a triangle with
            // legs of 0.5 and an area of 0.125.
            EXPECT_NEAR(TotalArea(pieces), amount, 1e-4f) << eighths;
        }
    }
}

TEST(UiShapes, FillEndsAndOddAmountsAreSafe) {
    const UnitPolygon ellipse = OutlinePolygon(UiShapes::Outline::Ellipse, 50, 50);
    const float full = UiShapes::Area(ellipse);
    // A radius of 0.5 gives pi / 4, about 0.785; straight edges only approximate the curve, hence
    // the tolerance.
    EXPECT_NEAR(full, 3.14159f * 0.25f, 0.01f);
    for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360}) {
        SCOPED_TRACE(static_cast<int>(method));
        EXPECT_TRUE(Visible(ellipse, Image::Type::Filled, method, 0, true, 0.0f).Empty());
        EXPECT_TRUE(Visible(ellipse, Image::Type::Filled, method, 0, true, -2.0f).Empty());
        // Ordered comparisons with NaN are false, so a plain range check could let it through; it
        // has to count as empty.
        EXPECT_TRUE(Visible(ellipse, Image::Type::Filled, method, 0, true, std::nanf("")).Empty());
        EXPECT_NEAR(TotalArea(Visible(ellipse, Image::Type::Filled, method, 0, true, 1.5f)), full, 1e-5f);
        float half = TotalArea(Visible(ellipse, Image::Type::Filled, method, 0, true, 0.5f));
        EXPECT_NEAR(half, full * 0.5f, 1e-3f);
        // A Simple image ignores its fill.
        EXPECT_NEAR(TotalArea(Visible(ellipse, Image::Type::Simple, method, 0, true, 0.1f)), full, 1e-5f);
    }
}

TEST(UiShapes, RoundedCornersKeepTheirPixelRadius) {
    // A wide bar: its corners are cut by the same number of pixels in x as in y.
    UnitPolygon wide = OutlinePolygon(UiShapes::Outline::RoundedRectangle, 400, 40);
    // The smallest x on the bottom edge is where the left corner's curve ends.
    float minX = 1.0f;
    for (Vector2 p : wide) {
        if (p.y < 1e-4f) minX = std::min(minX, p.x);
    }
    EXPECT_NEAR(minX * 400.0f, 40.0f * 0.3f, 0.5f);
    // The radius is 0.3 of the shorter side, 12 pixels, or 0.03 by 0.3 in unit terms. The four
    // corners together lose (4 - pi) * 0.03 * 0.3, about 0.008, leaving 0.992.
    EXPECT_NEAR(UiShapes::Area(wide), 1.0f - (4.0f - 3.14159f) * (12.0f / 400.0f) * (12.0f / 40.0f), 2e-3f);
}

} // namespace
