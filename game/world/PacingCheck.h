#pragma once

#include "game/world/PacingContent.h"
#include "game/world/PlayRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// How a milestone met its band: within it, before it, after it (or not at all by its end), or
/// not yet judged because the play ended before the band did.
enum class BandOutcome { InBand, Early, Late, NotYet };

/// `reachedMinutes` negative: not reached in `playedMinutes` of play.
BandOutcome JudgeBand(const PacingBand& band, double reachedMinutes, double playedMinutes);
/// "in band", "early", "late" or "not yet".
const char* BandOutcomeName(BandOutcome outcome);

struct BandVerdict {
    PacingBand band;
    double reachedMinutes = -1.0; ///< negative when not reached
    BandOutcome outcome = BandOutcome::NotYet;
};

/// How steadily a play bought: the longest stretch without a purchase (counting from the start
/// and up to the end of play) and the longest run of one item bought again and again.
struct PurchaseRhythm {
    double longestGapMinutes = 0.0;
    double longestGapEndMinutes = 0.0; ///< when that stretch ended
    int32_t longestRun = 0;
    std::string longestRunItem;
};

PurchaseRhythm MeasureRhythm(const PlayRecord& record, double playedMinutes);

/// A played record held against the pacing the content aims at.
struct PacingVerdict {
    std::vector<BandVerdict> bands;
    PurchaseRhythm rhythm;
    bool gapWithin = true;
    bool runWithin = true;

    /// One line per fault, naming the milestone or the rule that broke; empty when all hold.
    std::vector<std::string> Faults(const PacingContent& pacing) const;
};

PacingVerdict CheckPacing(const PlayRecord& record, const PacingContent& pacing, double playedMinutes);

} // namespace game
