/*
 * Draws the game's icons as layered vector shapes and serves them by name. Pictures are painted in
 * a unit square with y up, from back to front, so the order of the calls decides what covers what.
 * A table pairs names with painting functions, and ForEachIcon walks it together with the upgrade
 * symbols. Building the library, checking a name and listing names all go through that one walk,
 * which keeps their answers in step; only building runs the painters.
 */
#include "game/art/IconCatalogue.h"

#include "game/art/SpritePainter.h"
#include "game/art/UpgradeIcons.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;

Color Mixed(Color from, Color to, float t) {
    return Color::Lerp(from, to, t);
}

} // namespace

// The rim covers the edge disc except for a crescent at the bottom, since it has the same radius
// but sits 0.06 higher. That crescent gives the coin its thickness.
engine::VectorSprite CoinPicture() {
    SpritePainter p;
    p.Circle({0.5f, 0.46f}, 0.46f, Color(0.62f, 0.38f, 0.05f))          // the edge seen below the face
        .Circle({0.5f, 0.52f}, 0.46f, Color(0.86f, 0.56f, 0.08f))       // rim
        .Circle({0.5f, 0.52f}, 0.37f, Color(1.0f, 0.8f, 0.2f))          // face
        .Star({0.5f, 0.52f}, 0.24f, 0.1f, Color(1.0f, 0.93f, 0.5f))     // stamp
        .Ellipse({0.34f, 0.72f}, {0.1f, 0.05f}, Shine, 16);
    return p.Take();
}

namespace {

// Neighbouring facets reuse the same corner points along y = 0.62 and at the tip (0.5, 0.06).
// Moving a corner in one polygon only would open a gap or an overlap.
engine::VectorSprite Gem() {
    const Color light(0.78f, 0.96f, 1.0f), mid(0.36f, 0.76f, 1.0f), dark(0.16f, 0.44f, 0.86f), deep(0.1f, 0.3f, 0.7f);
    SpritePainter p;
    // The crown (three facets) over the pavilion (three facets to the point).
    p.Polygon({{0.08f, 0.62f}, {0.3f, 0.88f}, {0.38f, 0.62f}}, mid)
        .Polygon({{0.3f, 0.88f}, {0.7f, 0.88f}, {0.62f, 0.62f}, {0.38f, 0.62f}}, light)
        .Polygon({{0.7f, 0.88f}, {0.92f, 0.62f}, {0.62f, 0.62f}}, mid)
        .Polygon({{0.08f, 0.62f}, {0.38f, 0.62f}, {0.5f, 0.06f}}, dark)
        .Polygon({{0.38f, 0.62f}, {0.62f, 0.62f}, {0.5f, 0.06f}}, mid)
        .Polygon({{0.62f, 0.62f}, {0.92f, 0.62f}, {0.5f, 0.06f}}, deep)
        .Star({0.74f, 0.8f}, 0.12f, 0.035f, Color(1.0f, 1.0f, 1.0f, 0.9f));
    return p.Take();
}

// A pearl with its shadow, a lighter side towards the light and a glint.
void Pearl(SpritePainter& p, Vector2 centre, float radius, Color body) {
    // The offsets were laid out for a radius of 0.4 and are scaled by radius / 0.4, so a pearl
    // looks alike at any size. At radius 0.22 the factor is 0.55 and the shadow shifts by (0.011,
    // -0.0165).
    p.Circle(centre + Vector2(0.02f, -0.03f) * (radius / 0.4f), radius, Shaded(body, 0.62f))
        .Circle(centre, radius, body)
        .Circle(centre + Vector2(-0.08f, 0.08f) * (radius / 0.4f), radius * 0.68f, Mixed(body, Color::White(), 0.6f))
        .Ellipse(centre + Vector2(-0.16f, 0.17f) * (radius / 0.4f), Vector2(0.09f, 0.06f) * (radius / 0.4f), Shine, 16);
}

engine::VectorSprite PearlBig() {
    SpritePainter p;
    Pearl(p, {0.5f, 0.5f}, 0.42f, Color(0.9f, 0.87f, 0.97f));
    return p.Take();
}

engine::VectorSprite PearlSmall() {
    SpritePainter p;
    const Color pink(0.99f, 0.8f, 0.88f);
    Pearl(p, {0.3f, 0.32f}, 0.22f, pink);
    Pearl(p, {0.7f, 0.32f}, 0.22f, pink);
    // The top pearl is painted last because the three overlap: the centres are about 0.4 apart and
    // the diameters are 0.44.
    Pearl(p, {0.5f, 0.66f}, 0.22f, pink);
    return p.Take();
}

// A scallop: ribs fanning out from the hinge, a wavy rim, and the hinge's ears.
engine::VectorSprite Shell(Color body) {
    constexpr int Ribs = 7;
    constexpr float From = 40.0f, To = 140.0f;
    const Vector2 hinge(0.5f, 0.14f);
    const float radius = 0.62f;
    const Color light = Mixed(body, Color::White(), 0.4f);
    const Color dark = Shaded(body, 0.72f);
    SpritePainter p;
    // This dark fan is a little larger than the ribs together, so it shows as an outline and
    // through the gaps between them.
    p.Wedge(hinge, radius + 0.02f, From - 2.0f, To + 2.0f, dark);
    const float step = (To - From) / static_cast<float>(Ribs);
    for (int i = 0; i < Ribs; ++i) {
        const float a0 = From + step * static_cast<float>(i);
        // Each rib takes a step of about 14.3 degrees less 1.5 on either side, which leaves
        // 3-degree grooves. With an odd number of ribs the two outermost are both light and the
        // shell looks symmetrical.
        p.Wedge(hinge, radius, a0 + 1.5f, a0 + step - 1.5f, i % 2 == 0 ? light : body);
        const float mid = glm::radians(a0 + step * 0.5f);
        // The radius is half the distance between neighbouring rib ends, about 0.077, so the
        // circles just touch and form the wavy rim.
        p.Circle(hinge + Vector2(std::cos(mid), std::sin(mid)) * radius, radius * std::sin(glm::radians(step * 0.5f)),
                 i % 2 == 0 ? light : body, 12);
    }
    p.Polygon({{0.3f, 0.04f}, {0.7f, 0.04f}, {0.62f, 0.2f}, {0.38f, 0.2f}}, dark)
        .Ellipse({0.42f, 0.6f}, {0.05f, 0.12f}, Color(1.0f, 1.0f, 1.0f, 0.35f), 12);
    return p.Take();
}

} // namespace

engine::VectorSprite ExperiencePicture() {
    SpritePainter p;
    p.Star({0.5f, 0.47f}, 0.5f, 0.22f, Color(0.12f, 0.5f, 0.85f))
        .Star({0.5f, 0.5f}, 0.46f, 0.2f, Color(0.35f, 0.8f, 1.0f))
        .Star({0.5f, 0.52f}, 0.26f, 0.11f, Color(0.75f, 0.95f, 1.0f));
    return p.Take();
}

namespace {

engine::VectorSprite Settings() {
    const Color steel(0.92f, 0.95f, 1.0f);
    SpritePainter p;
    // Eight teeth round a wheel, and its hub hole in the panel's dark.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        const Vector2 out(std::cos(a), std::sin(a));
        // `side` is `out` turned by 90 degrees, so one set of tooth measurements serves every
        // angle. A tooth narrows from 0.18 at its base to 0.14 at its tip.
        const Vector2 side(-out.y, out.x);
        const Vector2 c(0.5f, 0.5f);
        p.Polygon({c + out * 0.3f - side * 0.09f, c + out * 0.47f - side * 0.07f, c + out * 0.47f + side * 0.07f,
                   c + out * 0.3f + side * 0.09f},
                  steel);
    }
    // The wheel is painted after the teeth and reaches past their bases, whose corners lie about
    // 0.313 from the centre, so no seam shows. The hub is a dark disc, not an opening: whatever is
    // behind the icon does not show through it.
    p.Circle({0.5f, 0.5f}, 0.34f, steel).Circle({0.5f, 0.5f}, 0.14f, Color(0.05f, 0.16f, 0.26f));
    return p.Take();
}

// A padlock: what cannot be bought yet.
engine::VectorSprite Lock() {
    const Color steel(0.78f, 0.82f, 0.88f), gold(1.0f, 0.78f, 0.25f), shade(0.82f, 0.56f, 0.12f), hole(0.2f, 0.12f, 0.04f);
    SpritePainter p;
    // The shackle's outline: two straight legs and a half circle of radius 0.2 around (0.5, 0.7),
    // cut into four chords.
    const Vector2 arc[] = {{0.3f, 0.5f}, {0.3f, 0.7f}, {0.359f, 0.841f}, {0.5f, 0.9f}, {0.641f, 0.841f}, {0.7f, 0.7f}, {0.7f, 0.5f}};
    // Discs of half the stroke's width round off the corners where two strokes meet. The first
    // point gets none, but the body painted next covers both ends of the shackle.
    for (size_t i = 1; i < std::size(arc); ++i) p.Stroke(arc[i - 1], arc[i], 0.1f, steel).Circle(arc[i], 0.05f, steel, 12);
    p.Polygon({{0.18f, 0.56f}, {0.82f, 0.56f}, {0.87f, 0.51f}, {0.87f, 0.13f}, {0.82f, 0.08f}, {0.18f, 0.08f},
               {0.13f, 0.13f}, {0.13f, 0.51f}},
              gold)
        .Polygon({{0.13f, 0.2f}, {0.87f, 0.2f}, {0.87f, 0.13f}, {0.82f, 0.08f}, {0.18f, 0.08f}, {0.13f, 0.13f}}, shade)
        .Circle({0.5f, 0.36f}, 0.075f, hole, 16)
        .Polygon({{0.5f, 0.36f}, {0.44f, 0.18f}, {0.56f, 0.18f}}, hole)
        .Ellipse({0.28f, 0.46f}, {0.07f, 0.04f}, Shine, 12);
    return p.Take();
}

} // namespace

// Shades derive from `hull`, so a new boat level needs just one colour; the window and the glint
// stay the same for every boat. The darker ellipse is larger and lower than the hull and remains
// visible as its shaded underside.
engine::VectorSprite BoatPicture(Color hull) {
    SpritePainter p;
    p.Polygon({{0.06f, 0.5f}, {0.12f, 0.36f}, {0.12f, 0.64f}}, Shaded(hull, 0.6f)) // propeller
        .Ellipse({0.52f, 0.42f}, {0.4f, 0.17f}, Shaded(hull, 0.7f))
        .Ellipse({0.52f, 0.45f}, {0.38f, 0.15f}, hull)
        .Polygon({{0.44f, 0.56f}, {0.66f, 0.56f}, {0.62f, 0.74f}, {0.48f, 0.74f}}, Shaded(hull, 0.85f)) // tower
        .Circle({0.74f, 0.46f}, 0.06f, Color(0.75f, 0.93f, 1.0f))
        .Ellipse({0.4f, 0.52f}, {0.16f, 0.035f}, Shine, 16);
    return p.Take();
}

namespace {

// Painters are plain function pointers without arguments. Shell and BoatPicture need a colour, so
// lambdas that capture nothing supply it and still convert to such a pointer.
constexpr NamedIcon Icons[] = {
    {"icon_exp", ExperiencePicture},
    {"icon_coin", CoinPicture},
    {"icon_gem", Gem},
    {"icon_pearl_big", PearlBig},
    {"icon_pearl_small", PearlSmall},
    {"icon_shell_purple", [] { return Shell(Color(0.68f, 0.38f, 0.95f)); }},
    {"icon_shell_green", [] { return Shell(Color(0.36f, 0.8f, 0.42f)); }},
    {"icon_shell_white", [] { return Shell(Color(0.9f, 0.88f, 0.82f)); }},
    {"icon_shell_red", [] { return Shell(Color(0.92f, 0.26f, 0.26f)); }},
    {"icon_shell_orange", [] { return Shell(Color(1.0f, 0.58f, 0.18f)); }},
    {"icon_shell_black", [] { return Shell(Color(0.3f, 0.3f, 0.36f)); }},
    {"icon_settings", Settings},
    {"icon_lock", Lock},
    {"boat_level_1", [] { return BoatPicture(Color(0.95f, 0.8f, 0.2f)); }},
    {"boat_level_2", [] { return BoatPicture(Color(0.95f, 0.5f, 0.2f)); }},
    {"boat_level_3", [] { return BoatPicture(Color(0.3f, 0.75f, 0.45f)); }},
    {"boat_level_4", [] { return BoatPicture(Color(0.55f, 0.45f, 0.95f)); }},
};

// The catalogue's own icons, then the upgrades' symbols.
template <class Visit>
void ForEachIcon(Visit visit) {
    for (const NamedIcon& icon : Icons) visit(icon);
    for (const NamedIcon& icon : UpgradeIcons()) visit(icon);
}

} // namespace

engine::SpriteLibrary BuildSpriteLibrary() {
    engine::SpriteLibrary library;
    // The pictures are painted here, once for each entry, when the library is built.
    ForEachIcon([&library](const NamedIcon& icon) { library.Add(icon.name, icon.paint()); });
    return library;
}

bool HasSprite(std::string_view name) {
    bool found = false;
    // The walk cannot stop early, but once `found` is true it stays true and the remaining names
    // are not compared.
    ForEachIcon([&](const NamedIcon& icon) { found = found || name == icon.name; });
    return found;
}

std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    ForEachIcon([&names](const NamedIcon& icon) { names.emplace_back(icon.name); });
    // The two lists are simply joined before sorting; a name present in both would be listed
    // twice.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace game::art
