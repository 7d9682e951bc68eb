/*
 * Holds the table of sea bed styles and looks them up by mesh name. The table is built once at
 * start-up and is constant afterwards, and both functions hand out views into it instead of
 * copies. Spans and pointers from here therefore stay valid for the rest of the run, and callers
 * neither own nor free them.
 */
#include "game/art/FloorStyles.h"

#include <algorithm>
#include <array>

namespace game::art {
namespace {

// Each row gives mesh name, relief seed, three palette colours, decorations and density, in the
// order of FloorStyle's fields. A decoration lists mesh, tint, smallest and largest size; the
// trailing `true` marks one that sways, and leaving it out means false. The array size must match
// the number of rows, because a missing row would leave an entry with a null name, which the
// comparison in FindFloorStyle cannot take. The same mesh may appear several times in one style,
// as "coral" does in "floor_reef", to give it several tints and size ranges.
const std::array<FloorStyle, 9> Styles = {{
    {"floor_sand",
     11,
     {{0.74f, 0.67f, 0.5f, 1.0f}, {0.66f, 0.6f, 0.45f, 1.0f}, {0.54f, 0.5f, 0.42f, 1.0f}},
     {{"rock", {0.62f, 0.58f, 0.52f, 1.0f}, 1.2f, 3.5f},
      {"seaweed", {0.35f, 0.75f, 0.3f, 1.0f}, 3.0f, 6.0f, true},
      {"coral", {1.0f, 0.55f, 0.45f, 1.0f}, 1.2f, 2.4f}},
     1.6f},
    {"floor_reef",
     23,
     {{0.36f, 0.55f, 0.42f, 1.0f}, {0.7f, 0.56f, 0.48f, 1.0f}, {0.6f, 0.4f, 0.45f, 1.0f}},
     {{"coral", {1.0f, 0.45f, 0.6f, 1.0f}, 1.5f, 3.2f},
      {"coral", {0.65f, 0.45f, 1.0f, 1.0f}, 1.4f, 3.0f},
      {"coral", {1.0f, 0.8f, 0.3f, 1.0f}, 1.2f, 2.6f},
      {"seaweed", {0.3f, 0.8f, 0.45f, 1.0f}, 3.5f, 7.0f, true},
      {"rock", {0.6f, 0.5f, 0.48f, 1.0f}, 1.5f, 3.5f}},
     4.0f},
    {"floor_deep",
     37,
     {{0.16f, 0.2f, 0.3f, 1.0f}, {0.26f, 0.29f, 0.36f, 1.0f}, {0.42f, 0.42f, 0.47f, 1.0f}},
     {{"rock", {0.38f, 0.4f, 0.46f, 1.0f}, 2.0f, 5.5f},
      {"rock", {0.3f, 0.32f, 0.4f, 1.0f}, 1.5f, 4.0f},
      {"seaweed", {0.25f, 0.45f, 0.5f, 1.0f}, 4.0f, 8.0f, true}},
     1.4f},
    {"floor_kelp",
     41,
     {{0.2f, 0.3f, 0.18f, 1.0f}, {0.32f, 0.4f, 0.24f, 1.0f}, {0.45f, 0.44f, 0.32f, 1.0f}},
     {{"seaweed", {0.42f, 0.55f, 0.16f, 1.0f}, 8.0f, 14.0f, true},
      {"seaweed", {0.3f, 0.48f, 0.2f, 1.0f}, 6.0f, 11.0f, true},
      {"seaweed", {0.55f, 0.5f, 0.14f, 1.0f}, 4.0f, 7.0f, true},
      {"rock", {0.4f, 0.42f, 0.34f, 1.0f}, 1.5f, 3.5f}},
     3.5f},
    {"floor_wreck",
     53,
     {{0.34f, 0.27f, 0.2f, 1.0f}, {0.46f, 0.36f, 0.26f, 1.0f}, {0.56f, 0.5f, 0.42f, 1.0f}},
     {{"box", {0.55f, 0.3f, 0.16f, 1.0f}, 1.5f, 3.0f},
      {"cylinder", {0.45f, 0.28f, 0.18f, 1.0f}, 1.2f, 2.6f},
      {"rock", {0.42f, 0.36f, 0.3f, 1.0f}, 1.5f, 4.0f},
      {"seaweed", {0.45f, 0.5f, 0.25f, 1.0f}, 3.0f, 6.0f, true}},
     2.2f},
    {"floor_volcanic",
     67,
     {{0.12f, 0.1f, 0.1f, 1.0f}, {0.22f, 0.18f, 0.17f, 1.0f}, {0.42f, 0.22f, 0.14f, 1.0f}},
     {{"cone", {0.2f, 0.17f, 0.16f, 1.0f}, 3.0f, 6.0f},
      {"rock", {0.16f, 0.14f, 0.14f, 1.0f}, 2.0f, 5.0f},
      {"sphere", {1.0f, 0.45f, 0.1f, 1.0f}, 0.6f, 1.4f}},
     1.8f},
    {"floor_ice",
     79,
     {{0.62f, 0.72f, 0.8f, 1.0f}, {0.8f, 0.87f, 0.92f, 1.0f}, {0.93f, 0.96f, 0.98f, 1.0f}},
     {{"cone", {0.75f, 0.88f, 0.98f, 1.0f}, 2.0f, 5.0f},
      {"cone", {0.6f, 0.78f, 0.95f, 1.0f}, 1.2f, 3.0f},
      {"rock", {0.7f, 0.78f, 0.85f, 1.0f}, 2.0f, 4.5f}},
     1.8f},
    {"floor_trench",
     97,
     {{0.1f, 0.1f, 0.2f, 1.0f}, {0.18f, 0.16f, 0.3f, 1.0f}, {0.3f, 0.26f, 0.4f, 1.0f}},
     {{"coral", {0.3f, 0.9f, 0.95f, 1.0f}, 1.4f, 3.0f},
      {"coral", {0.75f, 0.4f, 1.0f, 1.0f}, 1.2f, 2.6f},
      {"seaweed", {0.2f, 0.35f, 0.55f, 1.0f}, 4.0f, 9.0f, true},
      {"rock", {0.2f, 0.2f, 0.3f, 1.0f}, 2.0f, 5.0f}},
     2.0f},
    {"floor_abyss",
     113,
     {{0.05f, 0.06f, 0.1f, 1.0f}, {0.1f, 0.11f, 0.16f, 1.0f}, {0.2f, 0.2f, 0.26f, 1.0f}},
     {{"rock", {0.12f, 0.12f, 0.16f, 1.0f}, 2.5f, 6.0f},
      {"sphere", {0.35f, 1.0f, 0.75f, 1.0f}, 0.4f, 0.9f},
      {"sphere", {0.45f, 0.7f, 1.0f, 1.0f}, 0.3f, 0.7f}},
     1.2f},
}};

} // namespace

// The array converts to a span over its own storage, so nothing is copied and the styles come in
// table order.
std::span<const FloorStyle> FloorStyles() {
    return Styles;
}

const FloorStyle* FindFloorStyle(std::string_view mesh) {
    // Comparing a string_view with the stored C string compares characters, not addresses, and is
    // case-sensitive. The scan stops at the first match, so a repeated name would hide the later
    // row.
    auto it = std::find_if(Styles.begin(), Styles.end(), [&](const FloorStyle& style) { return mesh == style.mesh; });
    // Dereferencing the iterator and taking the address gives a plain pointer into the table; a
    // failed search has no element to point at and gives null.
    return it == Styles.end() ? nullptr : &*it;
}

} // namespace game::art
