#pragma once

#include "game/enums/ModifiersEnum.h"

#include <cstdint>

namespace game {

/// No upgrade kind is ever taken beyond this level; it bounds the kinds whose prices never leave
/// the range of a balance (the black-market and unsold kinds), far above any authored cap.
constexpr int32_t MaxUpgradeLevel = 1000;

/// The highest level upgrade `type` can reach in play while the boat has level `boatLevel`: 11 for
/// the exchange bonuses and the farms (their shops stop there), else the first level whose price
/// for the next one no balance can hold, and never above MaxUpgradeLevel. Kinds outside the
/// enumeration give MaxUpgradeLevel.
int32_t HighestReachableLevel(ModifiersEnum type, int32_t boatLevel);

} // namespace game
