#include "game/art/FloorStyles.h"

#include <algorithm>
#include <array>

namespace game::art {
namespace {

const std::array<FloorStyle, 3> Styles = {{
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
}};

} // namespace

std::span<const FloorStyle> FloorStyles() {
    return Styles;
}

const FloorStyle* FindFloorStyle(std::string_view mesh) {
    auto it = std::find_if(Styles.begin(), Styles.end(), [&](const FloorStyle& style) { return mesh == style.mesh; });
    return it == Styles.end() ? nullptr : &*it;
}

} // namespace game::art
