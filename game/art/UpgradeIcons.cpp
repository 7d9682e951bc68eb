/*
 * Paints the upgrade symbols from filled shapes and tells which symbol belongs to which upgrade
 * kind. Small drawing functions add shapes to a SpritePainter they are handed. Functions without
 * parameters wrap them, each with a painter of its own, and return the finished sprite, some of
 * them setting one picture inside another. Symbols pairs an icon name with such a function, and
 * SymbolOf pairs a ModifiersEnum value with an icon name. Text alone joins the two tables, so a
 * name changed in one has to change in the other. Later shapes cover earlier ones, so the order of
 * the calls is part of each drawing.
 */
#include "game/art/UpgradeIcons.h"

#include "game/art/IconCatalogue.h"
#include "game/art/SpritePainter.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color White(1.0f, 1.0f, 1.0f, 1.0f);
// The colours the helper boats sail in (content/helpers.json).
constexpr Color RunnerHull(0.85f, 0.35f, 0.75f);
constexpr Color CatcherHull(0.25f, 0.8f, 0.7f);

// Two chevrons pointing ahead, over their shadow.
void Chevrons(SpritePainter& p) {
    // Both shadows go down before either coloured chevron, so no shadow can fall on a chevron.
    const Color shadow(0.08f, 0.36f, 0.62f), back(0.3f, 0.75f, 1.0f), front(0.62f, 0.92f, 1.0f);
    auto chevron = [&p](float x, Vector2 shift, Color color) {
        // The tip lies 0.28 to the right of the arms' ends: the chevron at x = 0.1 points to 0.38,
        // the one at 0.42 to 0.7. The circle on the tip has half the stroke's width as its radius
        // (0.075 of 0.15) and so rounds the corner where the two bars meet.
        const Vector2 tip = Vector2(x + 0.28f, 0.5f) + shift;
        p.Stroke(Vector2(x, 0.8f) + shift, tip, 0.15f, color)
            .Stroke(tip, Vector2(x, 0.2f) + shift, 0.15f, color)
            .Circle(tip, 0.075f, color, 12);
    };
    chevron(0.1f, {0.02f, -0.03f}, shadow);
    chevron(0.42f, {0.02f, -0.03f}, shadow);
    chevron(0.1f, {0.0f, 0.0f}, back);
    chevron(0.42f, {0.0f, 0.0f}, front);
}

// A wooden crate seen from the front and a little above: `corner` is its front's lower-left.
void Crate(SpritePainter& p, Vector2 corner, float size, Color wood) {
    // The top and side faces reach `depth` beyond the front, so a crate takes up 1.22 times `size`
    // each way. With a size of 0.66 at (0.1, 0.08) it ends near (0.91, 0.89); leave that room when
    // placing one.
    const float depth = size * 0.22f;
    const float frame = size * 0.12f;
    const Color dark = Shaded(wood, 0.65f);
    // The front's corners, counter-clockwise from the lower left.
    const Vector2 a = corner, b = corner + Vector2(size, 0.0f), c = corner + Vector2(size), d = corner + Vector2(0.0f, size);
    const Vector2 back(depth, depth);
    // A lighter top and a darker side give the box its depth. The diagonal brace comes before the
    // four frame bars, which then cover its ends.
    p.Polygon({d, c, c + back, d + back}, Shaded(wood, 1.2f))
        .Polygon({b, b + back, c + back, c}, Shaded(wood, 0.8f))
        .Polygon({a, b, c, d}, wood)
        .Stroke(a + Vector2(frame * 0.5f, frame), c - Vector2(frame * 0.5f, frame), frame * 0.9f, dark)
        .Stroke(a + Vector2(0.0f, frame * 0.5f), b + Vector2(0.0f, frame * 0.5f), frame, dark)
        .Stroke(d - Vector2(0.0f, frame * 0.5f), c - Vector2(0.0f, frame * 0.5f), frame, dark)
        .Stroke(a + Vector2(frame * 0.5f, 0.0f), d + Vector2(frame * 0.5f, 0.0f), frame, dark)
        .Stroke(b - Vector2(frame * 0.5f, 0.0f), c - Vector2(frame * 0.5f, 0.0f), frame, dark);
}

// The submarine's claw: its rod, the hub and two jaws closing on a catch.
void Claw(SpritePainter& p) {
    const Color steel(0.82f, 0.87f, 0.94f), dark(0.45f, 0.52f, 0.62f), hub(1.0f, 0.55f, 0.15f);
    // The rod ends at y = 0.66, inside the hub's circle, which reaches up to 0.73. The hub is
    // painted last and hides that end as well as the roots of both jaws.
    p.Stroke({0.5f, 0.98f}, {0.5f, 0.66f}, 0.12f, dark);
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors the jaw about x = 0.5: the right elbow lies at 0.78, the left one at
        // 0.22. Offsets in x have to be multiplied by it, or the two jaws stop matching.
        const Vector2 root(0.5f + 0.07f * side, 0.56f), elbow(0.5f + 0.28f * side, 0.36f), tip(0.5f + 0.2f * side, 0.1f);
        p.Stroke(root, elbow, 0.11f, steel)
            .Stroke(elbow, tip, 0.11f, steel)
            .Circle(elbow, 0.055f, steel, 12)
            .Polygon({tip + Vector2(0.05f * side, -0.04f), tip - Vector2(0.06f * side, 0.0f),
                      tip + Vector2(-0.11f * side, 0.08f)},
                     dark);
    }
    p.Circle({0.5f, 0.6f}, 0.13f, hub).Circle({0.46f, 0.64f}, 0.045f, Shine, 12);
}

// A bolt of lightning over its shadow: quick catching.
void Bolt(SpritePainter& p) {
    const Color shadow(0.85f, 0.42f, 0.05f), body(1.0f, 0.8f, 0.15f), light(1.0f, 0.95f, 0.62f);
    // The whole bolt is painted twice, first as the shifted shadow and then as the body, so the
    // order of the pairs matters.
    for (const auto& [shift, color] : {std::pair{Vector2(0.03f, -0.03f), shadow}, std::pair{Vector2(0.0f), body}}) {
        // Polygon takes convex shapes only and a bolt is not convex, so it is made of a slanted
        // bar and a spike. They overlap between y = 0.46 and 0.56, which leaves no gap at the
        // kink.
        p.Polygon({Vector2(0.56f, 0.96f) + shift, Vector2(0.24f, 0.46f) + shift, Vector2(0.5f, 0.46f) + shift,
                   Vector2(0.76f, 0.96f) + shift},
                  color)
            .Polygon({Vector2(0.38f, 0.56f) + shift, Vector2(0.74f, 0.56f) + shift, Vector2(0.32f, 0.02f) + shift}, color);
    }
    p.Stroke({0.58f, 0.9f}, {0.36f, 0.52f}, 0.05f, light);
}

// Rings round a point, as far as the claws reach.
void Rings(SpritePainter& p) {
    const Color dark(0.06f, 0.46f, 0.36f), light(0.36f, 0.92f, 0.64f);
    // Each disc hides the middle of the one before and leaves a ring as wide as the difference of
    // their radii, 0.47 - 0.4 = 0.07 for the outermost. The discs must therefore run from large to
    // small.
    p.Circle({0.5f, 0.5f}, 0.47f, dark)
        .Circle({0.5f, 0.5f}, 0.4f, light)
        .Circle({0.5f, 0.5f}, 0.31f, dark)
        .Circle({0.5f, 0.5f}, 0.23f, light)
        .Circle({0.5f, 0.5f}, 0.13f, dark)
        .Circle({0.5f, 0.5f}, 0.06f, White, 12);
}

// A heart around `centre`, `size` across, over its shadow.
void Heart(SpritePainter& p, Vector2 centre, float size, Color body) {
    auto heart = [&](Vector2 c, Color color) {
        // Two circles make the lobes and a triangle the point, since the outline is not convex.
        // All offsets are fractions of `size`: the body reaches 0.44 to either side, 0.34 up and
        // 0.44 down from its centre, and the shadow a little lower.
        p.Circle(c + Vector2(-0.2f, 0.1f) * size, 0.24f * size, color)
            .Circle(c + Vector2(0.2f, 0.1f) * size, 0.24f * size, color)
            .Polygon({c + Vector2(-0.43f, 0.02f) * size, c + Vector2(0.43f, 0.02f) * size, c + Vector2(0.0f, -0.44f) * size},
                     color);
    };
    heart(centre + Vector2(0.02f, -0.03f) * size, Shaded(body, 0.6f));
    heart(centre, body);
    p.Ellipse(centre + Vector2(-0.24f, 0.2f) * size, Vector2(0.09f, 0.06f) * size, Shine, 16);
}

// A shield with a golden cross: less harm from bites.
void Shield(SpritePainter& p) {
    const Color rim(0.36f, 0.46f, 0.62f), face(0.58f, 0.7f, 0.88f), gold(1.0f, 0.8f, 0.25f);
    // The smaller face over the rim leaves the rim showing as a border; the cross and the glint
    // follow on top.
    p.Polygon({{0.12f, 0.86f}, {0.5f, 0.97f}, {0.88f, 0.86f}, {0.82f, 0.4f}, {0.5f, 0.04f}, {0.18f, 0.4f}}, rim)
        .Polygon({{0.21f, 0.8f}, {0.5f, 0.88f}, {0.79f, 0.8f}, {0.74f, 0.43f}, {0.5f, 0.15f}, {0.26f, 0.43f}}, face)
        .Stroke({0.5f, 0.82f}, {0.5f, 0.22f}, 0.1f, gold)
        .Stroke({0.3f, 0.6f}, {0.7f, 0.6f}, 0.1f, gold)
        .Ellipse({0.34f, 0.74f}, {0.07f, 0.04f}, Shine, 12);
}

// An hourglass: a held fish's time runs slower.
void Hourglass(SpritePainter& p) {
    const Color wood(0.62f, 0.4f, 0.2f), glass(0.72f, 0.9f, 1.0f, 0.85f), sand(1.0f, 0.8f, 0.35f);
    // The glass is slightly see-through, so the sand goes over it to keep its full colour. The
    // wooden bars come last: the upper one starts at y = 0.855 and so covers the glass's edge at
    // 0.86, and the lower one does the same at the bottom.
    p.Polygon({{0.27f, 0.86f}, {0.73f, 0.86f}, {0.5f, 0.5f}}, glass)
        .Polygon({{0.5f, 0.5f}, {0.73f, 0.14f}, {0.27f, 0.14f}}, glass)
        .Polygon({{0.36f, 0.72f}, {0.64f, 0.72f}, {0.5f, 0.52f}}, sand)
        .Polygon({{0.32f, 0.14f}, {0.68f, 0.14f}, {0.5f, 0.32f}}, sand)
        .Stroke({0.2f, 0.9f}, {0.8f, 0.9f}, 0.09f, wood)
        .Stroke({0.2f, 0.1f}, {0.8f, 0.1f}, 0.09f, wood);
}

// A pickaxe: mining.
void Pickaxe(SpritePainter& p) {
    const Color handle(0.62f, 0.4f, 0.2f), light(0.82f, 0.86f, 0.92f), dark(0.5f, 0.56f, 0.64f);
    const Vector2 top(0.62f, 0.66f);
    // The handle goes first so that the head covers its upper end. The head's two triangles share
    // the edge from (0.59, 0.62) to (0.68, 0.74), where the light half meets the dark one; move
    // both together.
    p.Stroke({0.16f, 0.08f}, top, 0.1f, handle)
        .Polygon({{0.25f, 0.87f}, {0.59f, 0.62f}, {0.68f, 0.74f}}, light)
        .Polygon({{0.68f, 0.74f}, {0.59f, 0.62f}, {0.91f, 0.35f}}, dark);
}

// A barrel with two hoops: a farm's storage.
void Barrel(SpritePainter& p) {
    const Color wood(0.7f, 0.45f, 0.22f), hoop(0.42f, 0.44f, 0.5f);
    // The hoops are as long as the body is wide at their height. At y = 0.62 the ellipse's
    // half-width is about 0.32, hence the bar from 0.18 to 0.82. A change of the body's radii
    // needs new hoop ends.
    p.Ellipse({0.5f, 0.48f}, {0.34f, 0.42f}, wood)
        .Ellipse({0.5f, 0.86f}, {0.26f, 0.08f}, Shaded(wood, 1.25f), 24)
        .Stroke({0.2f, 0.3f}, {0.8f, 0.3f}, 0.07f, hoop)
        .Stroke({0.18f, 0.62f}, {0.82f, 0.62f}, 0.07f, hoop)
        .Ellipse({0.34f, 0.5f}, {0.04f, 0.16f}, Shine, 12);
}

// Coins piled up: a farm's income.
void CoinPile(SpritePainter& p) {
    const Color edge(0.7f, 0.45f, 0.06f), face(1.0f, 0.78f, 0.2f);
    // Built from the bottom up, with coins at y = 0.2, 0.35 and 0.5, so that each lies over the
    // one below. The face sits 0.04 above its edge, which stays visible as a rim beneath it.
    for (int i = 0; i < 3; ++i) {
        const float y = 0.2f + 0.15f * static_cast<float>(i);
        p.Ellipse({0.42f, y}, {0.32f, 0.11f}, edge, 24).Ellipse({0.42f, y + 0.04f}, {0.32f, 0.11f}, face, 24);
    }
    // Centred on the top coin's face, 0.5 + 0.04 = 0.54; it has to move if the number or spacing
    // of the coins changes.
    p.Star({0.42f, 0.54f}, 0.1f, 0.045f, Color(1.0f, 0.93f, 0.55f));
}

// A round mark at the top right: more of the same from the black market.
void PlusBadge(SpritePainter& p) {
    // With a radius of 0.2 around (0.8, 0.8) the badge just touches the top and right sides of the
    // square.
    const Vector2 c(0.8f, 0.8f);
    p.Circle(c, 0.2f, Color(0.35f, 0.15f, 0.5f))
        .Circle(c, 0.17f, Color(0.7f, 0.4f, 0.95f))
        .Stroke(c - Vector2(0.0f, 0.1f), c + Vector2(0.0f, 0.1f), 0.065f, White)
        .Stroke(c - Vector2(0.1f, 0.0f), c + Vector2(0.1f, 0.0f), 0.065f, White);
}

// A round mark at the lower right with an arrow up: a bigger share.
void UpBadge(SpritePainter& p) {
    const Vector2 c(0.8f, 0.2f);
    // The shaft runs 0.02 up into the arrowhead, so no seam shows between them.
    p.Circle(c, 0.2f, Color(0.1f, 0.45f, 0.2f))
        .Circle(c, 0.17f, Color(0.3f, 0.82f, 0.4f))
        .Polygon({c + Vector2(0.0f, 0.12f), c + Vector2(-0.1f, 0.0f), c + Vector2(0.1f, 0.0f)}, White)
        .Stroke(c + Vector2(0.0f, 0.02f), c - Vector2(0.0f, 0.11f), 0.06f, White);
}

// For drawing functions that need nothing but the painter. Crate and Heart take more arguments, so
// their callers set up a painter themselves.
engine::VectorSprite Painted(void (*paint)(SpritePainter&)) {
    SpritePainter p;
    paint(p);
    return p.Take();
}

engine::VectorSprite Speed() { return Painted(Chevrons); }
engine::VectorSprite Capacity() {
    SpritePainter p;
    Crate(p, {0.1f, 0.08f}, 0.66f, Color(0.86f, 0.6f, 0.32f));
    return p.Take();
}
engine::VectorSprite Claws() { return Painted(Claw); }
engine::VectorSprite CatchSpeed() { return Painted(Bolt); }
engine::VectorSprite Radius() { return Painted(Rings); }
engine::VectorSprite Health() {
    SpritePainter p;
    Heart(p, {0.5f, 0.54f}, 1.0f, Color(0.95f, 0.25f, 0.32f));
    return p.Take();
}

engine::VectorSprite Runners() {
    SpritePainter p;
    // At full scale and raised by 0.08, whatever the boat picture holds above y = 0.92 lands
    // outside the square. The crate is painted afterwards and so stands in front of the boat.
    p.Picture(BoatPicture(RunnerHull), {0.0f, 0.08f}, 1.0f);
    Crate(p, {0.17f, 0.56f}, 0.24f, Color(0.86f, 0.6f, 0.32f));
    return p.Take();
}

engine::VectorSprite RunnerCargo() {
    SpritePainter p;
    const Color wood(0.8f, 0.56f, 0.36f);
    // The order builds the stack: the second crate's front covers part of the first one's side,
    // and the third, at y = 0.46, covers part of the tops of the lower two.
    Crate(p, {0.04f, 0.06f}, 0.38f, wood);
    Crate(p, {0.46f, 0.06f}, 0.38f, wood);
    Crate(p, {0.25f, 0.46f}, 0.38f, Shaded(wood, 1.1f));
    // A dot in the runners' hull colour ties the cargo symbol to the boats of the Runners symbol.
    p.Circle({0.86f, 0.82f}, 0.1f, RunnerHull, 16);
    return p.Take();
}

engine::VectorSprite Catchers() {
    SpritePainter p;
    // The boat is raised by 0.27 to make room below; the claw, shrunk to 0.44, hangs from y = 0.44
    // down to the lower edge and is painted over the hull.
    p.Picture(BoatPicture(CatcherHull), {0.0f, 0.27f}, 1.0f).Picture(Claws(), {0.28f, 0.0f}, 0.44f);
    return p.Take();
}

engine::VectorSprite CatcherSpeed() {
    SpritePainter p;
    // The bolt fills the lower right corner exactly: 0.54 + 0.46 = 1.
    p.Picture(BoatPicture(CatcherHull), {0.0f, 0.27f}, 1.0f).Picture(CatchSpeed(), {0.54f, 0.0f}, 0.46f);
    return p.Take();
}

// `base` a little smaller towards the lower left, with `badge` in its corner.
engine::VectorSprite Badged(const engine::VectorSprite& base, Vector2 corner, void (*badge)(SpritePainter&)) {
    SpritePainter p;
    // At 0.84 the base leaves a strip of 0.16 free on two sides. A corner of (0, 0) leaves it at
    // the top and right for PlusBadge; (0, 0.16) leaves it at the bottom and right for UpBadge.
    // Corner and badge have to be chosen together.
    p.Picture(base, corner, 0.84f);
    badge(p);
    return p.Take();
}

engine::VectorSprite Regen() {
    SpritePainter p;
    Heart(p, {0.5f, 0.54f}, 1.0f, Color(1.0f, 0.45f, 0.6f));
    p.Stroke({0.5f, 0.3f}, {0.5f, 0.7f}, 0.1f, White).Stroke({0.3f, 0.5f}, {0.7f, 0.5f}, 0.1f, White);
    return p.Take();
}

// The entries hold functions, not pictures, so nothing is painted until one is called, and every
// call paints afresh. The lambdas capture nothing, which lets them stand in a constant table
// beside the plain functions.
constexpr NamedIcon Symbols[] = {
    {"upgrade_speed", Speed},
    {"upgrade_capacity", Capacity},
    {"upgrade_claws", Claws},
    {"upgrade_catch_speed", CatchSpeed},
    {"upgrade_radius", Radius},
    {"upgrade_health", Health},
    {"upgrade_runners", Runners},
    {"upgrade_runner_cargo", RunnerCargo},
    {"upgrade_catchers", Catchers},
    {"upgrade_catcher_speed", CatcherSpeed},
    {"upgrade_extra_speed", [] { return Badged(Speed(), {0.0f, 0.0f}, PlusBadge); }},
    {"upgrade_extra_capacity", [] { return Badged(Capacity(), {0.0f, 0.0f}, PlusBadge); }},
    {"upgrade_extra_health", [] { return Badged(Health(), {0.0f, 0.0f}, PlusBadge); }},
    {"upgrade_extra_catch_speed", [] { return Badged(CatchSpeed(), {0.0f, 0.0f}, PlusBadge); }},
    {"upgrade_extra_radius", [] { return Badged(Radius(), {0.0f, 0.0f}, PlusBadge); }},
    {"upgrade_soft_income", [] { return Badged(CoinPicture(), {0.0f, 0.16f}, UpBadge); }},
    {"upgrade_exp_income", [] { return Badged(ExperiencePicture(), {0.0f, 0.16f}, UpBadge); }},
    {"upgrade_catch_speed_bonus", [] { return Badged(CatchSpeed(), {0.0f, 0.16f}, UpBadge); }},
    {"upgrade_armour", [] { return Painted(Shield); }},
    {"upgrade_slow_fish", [] { return Painted(Hourglass); }},
    {"upgrade_regen", Regen},
    {"upgrade_mining", [] { return Painted(Pickaxe); }},
    {"upgrade_farm_income", [] { return Badged(Painted(CoinPile), {0.0f, 0.16f}, UpBadge); }},
    {"upgrade_storage", [] { return Painted(Barrel); }},
};

// One upgrade kind and the name of its icon in Symbols. Several kinds may share an icon, as the
// two farms do, but a kind belongs in the table once, since the lookup stops at the first match.
struct Symbol {
    ModifiersEnum type;
    const char* icon;
};

// Black-market and exchange versions of an upgrade carry a badge over the plain one's symbol.
constexpr Symbol SymbolOf[] = {
    {ModifiersEnum::Catching_Speed, "upgrade_catch_speed"},
    {ModifiersEnum::Capacity, "upgrade_capacity"},
    {ModifiersEnum::Catching_Rods, "upgrade_claws"},
    {ModifiersEnum::Speed, "upgrade_speed"},
    {ModifiersEnum::Catching_Radius, "upgrade_radius"},
    {ModifiersEnum::Hp, "upgrade_health"},
    {ModifiersEnum::Catchers, "upgrade_catchers"},
    {ModifiersEnum::Catchers_Catching_Speed, "upgrade_catcher_speed"},
    {ModifiersEnum::Delivers, "upgrade_runners"},
    {ModifiersEnum::Delivers_Capacity, "upgrade_runner_cargo"},
    {ModifiersEnum::Extra_Speed, "upgrade_extra_speed"},
    {ModifiersEnum::Extra_Capacity, "upgrade_extra_capacity"},
    {ModifiersEnum::Extra_Hp, "upgrade_extra_health"},
    {ModifiersEnum::Extra_Catching_Speed, "upgrade_extra_catch_speed"},
    {ModifiersEnum::Extra_Currency_Income, "upgrade_soft_income"},
    {ModifiersEnum::Extra_Decrease_Damage, "upgrade_armour"},
    {ModifiersEnum::Extra_Slowdown_Enemy, "upgrade_slow_fish"},
    {ModifiersEnum::Extra_Hp_Regen, "upgrade_regen"},
    {ModifiersEnum::Extra_Exp_Income, "upgrade_exp_income"},
    {ModifiersEnum::Extra_Mining_Speed, "upgrade_mining"},
    {ModifiersEnum::Extra_Catching_Radius, "upgrade_extra_radius"},
    {ModifiersEnum::Bonus_Exp_Income, "upgrade_exp_income"},
    {ModifiersEnum::Bonus_Catching_Speed, "upgrade_catch_speed_bonus"},
    {ModifiersEnum::Bonus_Resources_Income, "upgrade_soft_income"},
    {ModifiersEnum::Farm_1_Income, "upgrade_farm_income"},
    {ModifiersEnum::Farm_1_Capacity, "upgrade_storage"},
    {ModifiersEnum::Farm_2_Income, "upgrade_farm_income"},
    {ModifiersEnum::Farm_2_Capacity, "upgrade_storage"},
};

} // namespace

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const NamedIcon> UpgradeIcons() {
    return Symbols;
}

std::string_view UpgradeIcon(ModifiersEnum type) {
    // Searches the table from the front: Farm_2_Capacity gives "upgrade_storage". A kind without
    // an entry gives an empty view, which callers have to expect. The names are string literals,
    // so the returned view never dangles.
    const auto found =
        std::find_if(std::begin(SymbolOf), std::end(SymbolOf), [type](const Symbol& symbol) { return symbol.type == type; });
    return found != std::end(SymbolOf) ? std::string_view(found->icon) : std::string_view();
}

} // namespace game::art
