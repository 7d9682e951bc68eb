/*
 * Holds a recorded play against the target pacing. CheckPacing turns recorded seconds into
 * minutes, judges each band and measures the purchase rhythm; PacingVerdict::Faults then words
 * whatever failed. A negative time means "not reached" throughout, and purchases are expected in
 * order of time.
 */
#include "game/world/PacingCheck.h"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

constexpr double SecondsPerMinute = 60.0;

// Rounds for display only: 20.04 minutes is late for a band ending at 20, yet prints as "20.0".
std::string Minutes(double minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", minutes);
    return text;
}

} // namespace

// Both ends belong to the band. For 10 to 20 minutes, 10 and 20 are in band and 9.9 is early; a
// milestone not reached is still open after 20 minutes of play and late after 20.1.
BandOutcome JudgeBand(const PacingBand& band, double reachedMinutes, double playedMinutes) {
    if (reachedMinutes < 0.0) return playedMinutes > band.highMinutes ? BandOutcome::Late : BandOutcome::NotYet;
    if (reachedMinutes < band.lowMinutes) return BandOutcome::Early;
    if (reachedMinutes > band.highMinutes) return BandOutcome::Late;
    return BandOutcome::InBand;
}

const char* BandOutcomeName(BandOutcome outcome) {
    switch (outcome) {
    case BandOutcome::InBand:
        return "in band";
    case BandOutcome::Early:
        return "early";
    case BandOutcome::Late:
        return "late";
    case BandOutcome::NotYet:
        break;
    }
    return "not yet";
}

PurchaseRhythm MeasureRhythm(const PlayRecord& record, double playedMinutes) {
    PurchaseRhythm rhythm;
    // Starting at 0 counts the wait before the first purchase. Purchases at minutes 2 and 5 in a
    // play of 12 give stretches of 2, 3 and 7, so the longest is 7, ending at 12. Of equal
    // stretches the first is kept.
    double previous = 0.0;
    const auto stretch = [&](double endMinutes) {
        if (endMinutes - previous > rhythm.longestGapMinutes) {
            rhythm.longestGapMinutes = endMinutes - previous;
            rhythm.longestGapEndMinutes = endMinutes;
        }
        previous = endMinutes;
    };
    int32_t run = 0;
    const std::string* last = nullptr;
    for (const PurchaseRecord& purchase : record.purchases) {
        stretch(purchase.seconds / SecondsPerMinute);
        // Items A, A, B, B, B give runs of 1, 2, 1, 2, 3, so the result is 3 of B. `last` points
        // into the record, which outlives the loop.
        run = last != nullptr && *last == purchase.item ? run + 1 : 1;
        last = &purchase.item;
        if (run > rhythm.longestRun) {
            rhythm.longestRun = run;
            rhythm.longestRunItem = purchase.item;
        }
    }
    // Closes the stretch after the last purchase; the maximum keeps it from being negative if the
    // play time given is shorter.
    stretch(std::max(playedMinutes, previous));
    return rhythm;
}

PacingVerdict CheckPacing(const PlayRecord& record, const PacingContent& pacing, double playedMinutes) {
    PacingVerdict verdict;
    for (const PacingBand& band : pacing.bands) {
        const double seconds = record.SecondsOf(band.milestone);
        const double reached = seconds < 0.0 ? -1.0 : seconds / SecondsPerMinute;
        verdict.bands.push_back({band, reached, JudgeBand(band, reached, playedMinutes)});
    }
    verdict.rhythm = MeasureRhythm(record, playedMinutes);
    // Reaching a limit exactly still passes, here and for the run.
    verdict.gapWithin = verdict.rhythm.longestGapMinutes <= pacing.longestPurchaseGapMinutes;
    verdict.runWithin = verdict.rhythm.longestRun <= pacing.longestSameUpgradeRun;
    return verdict;
}

std::vector<std::string> PacingVerdict::Faults(const PacingContent& pacing) const {
    std::vector<std::string> faults;
    for (const BandVerdict& entry : bands) {
        // An open band is no fault, since the play was too short to judge it.
        if (entry.outcome == BandOutcome::InBand || entry.outcome == BandOutcome::NotYet) continue;
        const std::string band = Minutes(entry.band.lowMinutes) + "-" + Minutes(entry.band.highMinutes) + " min";
        faults.push_back(entry.band.milestone + " " + BandOutcomeName(entry.outcome) + ": " +
                         (entry.reachedMinutes < 0.0 ? std::string("not reached")
                                                     : "reached at " + Minutes(entry.reachedMinutes) + " min") +
                         ", band " + band);
    }
    if (!gapWithin) {
        faults.push_back("nothing bought for " + Minutes(rhythm.longestGapMinutes) + " min up to minute " +
                         Minutes(rhythm.longestGapEndMinutes) + ", at most " +
                         Minutes(pacing.longestPurchaseGapMinutes) + " min allowed");
    }
    if (!runWithin) {
        faults.push_back(rhythm.longestRunItem + " bought " + std::to_string(rhythm.longestRun) +
                         " times in a row, at most " + std::to_string(pacing.longestSameUpgradeRun) + " allowed");
    }
    return faults;
}

} // namespace game
