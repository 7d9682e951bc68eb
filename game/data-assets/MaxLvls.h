#pragma once

#include <cstdint>

namespace game {

/// The highest level a modifier may reach while the boat has level `BoatLevel`. Copied by value.
struct MaxLvls {
    int32_t BoatLevel = 0;
    int32_t ModifierMaxLevel = 0;
};

} // namespace game
