#pragma once

#include "game/ui/ExtraTypeData.h"

#include <cstdint>
#include <vector>

namespace game {

/// The upgrade price table: per upgrade kind, the extra prices of its levels. Field names are the
/// table's keys.
struct ExtraLevelPriceData {
    /// The levels of one upgrade kind.
    struct ExtraTypeLevelData {
        int32_t type = 0; ///< a ModifiersEnum value
        std::vector<ExtraTypeData> lvls;
    };

    std::vector<ExtraTypeLevelData> Upgrades;
};

} // namespace game
