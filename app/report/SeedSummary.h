#pragma once

#include "app/report/SimReport.h"
#include "game/world/PacingCheck.h"

#include <limits>
#include <string>
#include <vector>

namespace app::report {

/// How values measured over several runs spread; a run that never got there counts as later than
/// every other (infinity), so a quantile that falls on one is infinite.
struct Spread {
    int32_t reached = 0;
    int32_t runs = 0;
    double low = std::numeric_limits<double>::infinity();
    double lowerQuartile = std::numeric_limits<double>::infinity();
    double median = std::numeric_limits<double>::infinity();
    double upperQuartile = std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

/// The spread of `values`, negative ones meaning "not reached".
Spread SpreadOf(std::vector<double> values);

/// One milestone over every run: its spread in minutes, its band if the pacing has one, and how
/// the median met it.
struct MilestoneSpread {
    std::string milestone;
    Spread minutes;
    bool hasBand = false;
    game::PacingBand band;
    game::BandOutcome outcome = game::BandOutcome::NotYet;
    int32_t runsInBand = 0;
};

/// Every milestone any run reached, in the order the first run to reach it did, with the
/// pacing's milestones that none reached at the end.
std::vector<MilestoneSpread> SummariseMilestones(const std::vector<SimRun>& runs, const game::PacingContent& pacing,
                                                 double playedMinutes);

/// "12.3", or ">480" for a spread value no run reached within `playedMinutes`.
std::string MinutesText(double minutes, double playedMinutes);

} // namespace app::report
