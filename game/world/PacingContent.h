#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// When a milestone should be reached, in minutes of play from a new game.
struct PacingBand {
    std::string milestone; ///< as the recorder names it: "wall_2", "boat_level_2", "first_Capacity", ...
    double lowMinutes = 0.0;
    double highMinutes = 0.0;
};

/// The pacing the content aims at (content/pacing.json): the milestones' bands, the longest a
/// player may go without buying anything, and how many times in a row one upgrade may be bought.
struct PacingContent {
    std::vector<PacingBand> bands;
    double longestPurchaseGapMinutes = 0.0;
    int32_t longestSameUpgradeRun = 0;
};

} // namespace game
