/*
 * Gathers the milestones of several runs into one summary with quantiles and a verdict against the
 * band. SummariseMilestones collects the names, takes each run's time for a name, and passes the
 * times to SpreadOf. A milestone not reached travels as a negative number in the input and as
 * infinity in the sorted spread, so code that crosses between the two must convert.
 */
#include "app/report/SeedSummary.h"

#include "app/report/HtmlText.h"

#include <algorithm>
#include <cmath>

namespace app::report {
namespace {

constexpr double SecondsPerMinute = 60.0;

// The value at fraction `q` of the sorted list, between neighbours.
double Quantile(const std::vector<double>& sorted, double q) {
    // Needs a non-empty list, as `size() - 1` would wrap round at zero. For 10, 20, 30, 40 and `q`
    // 0.25, `at` is 0.75, which gives 17.5.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    // Interpolating with infinity could give NaN, so the upper neighbour is taken when `at` lies
    // between two entries, and the exact entry otherwise.
    if (std::isinf(sorted[above]) || std::isinf(sorted[below])) return sorted[at - below > 0.0 ? above : below];
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

} // namespace

Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    spread.runs = static_cast<int32_t>(values.size());
    if (values.empty()) return spread;
    for (double& value : values) {
        if (value < 0.0) {
            // Infinity sorts behind every reached time, so missed runs push the quantiles later.
            value = std::numeric_limits<double>::infinity();
        } else {
            ++spread.reached;
        }
    }
    std::sort(values.begin(), values.end());
    spread.low = values.front();
    spread.lowerQuartile = Quantile(values, 0.25);
    spread.median = Quantile(values, 0.5);
    spread.upperQuartile = Quantile(values, 0.75);
    spread.high = values.back();
    return spread;
}

std::vector<MilestoneSpread> SummariseMilestones(const std::vector<SimRun>& runs, const game::PacingContent& pacing,
                                                 double playedMinutes) {
    std::vector<std::string> names;
    for (const SimRun& run : runs) {
        for (const game::Milestone& milestone : run.record.milestones) {
            if (std::find(names.begin(), names.end(), milestone.name) == names.end()) names.push_back(milestone.name);
        }
    }
    for (const game::PacingBand& band : pacing.bands) {
        if (std::find(names.begin(), names.end(), band.milestone) == names.end()) names.push_back(band.milestone);
    }
    std::vector<MilestoneSpread> summary;
    for (const std::string& name : names) {
        MilestoneSpread entry;
        entry.milestone = name;
        std::vector<double> minutes;
        for (const SimRun& run : runs) {
            const double seconds = run.record.SecondsOf(name);
            minutes.push_back(seconds < 0.0 ? -1.0 : seconds / SecondsPerMinute);
        }
        entry.minutes = SpreadOf(minutes);
        const auto band = std::find_if(pacing.bands.begin(), pacing.bands.end(),
                                       [&](const game::PacingBand& candidate) { return candidate.milestone == name; });
        if (band != pacing.bands.end()) {
            entry.hasBand = true;
            entry.band = *band;
            // JudgeBand is given a negative time for a milestone not reached, so an infinite
            // median is turned back.
            const double median = std::isinf(entry.minutes.median) ? -1.0 : entry.minutes.median;
            entry.outcome = game::JudgeBand(*band, median, playedMinutes);
            // SpreadOf sorted its own copy, so `minutes` still holds the -1.0 marks.
            for (double value : minutes)
                entry.runsInBand += game::JudgeBand(*band, value, playedMinutes) == game::BandOutcome::InBand ? 1 : 0;
        }
        summary.push_back(std::move(entry));
    }
    return summary;
}

std::string MinutesText(double minutes, double playedMinutes) {
    return std::isinf(minutes) ? ">" + Fixed(playedMinutes, 0) : Fixed(minutes, 1);
}

} // namespace app::report
