/*
 * Turns one play record into CSV text: its timeline, its milestones or its purchases. Each table
 * starts with a header line and then adds one line per entry in the record's own order. Columns
 * are placed by position alone, so the loops that write headings and the loops that write values
 * must run over the same kinds in the same order. The pacing bands enter only into the milestones
 * table.
 */
#include "app/report/RecordCsv.h"

#include "app/report/HtmlText.h"
#include "game/world/PacingCheck.h"

#include <algorithm>
#include <cctype>

namespace app::report {
namespace {

template <class E> std::string NameOf(size_t value) {
    return std::string(game::ToString(static_cast<E>(value)));
}

std::string Seconds(double seconds) {
    return Fixed(seconds, 2);
}

// The first band of that name wins. The pointer leads into `pacing.bands`, so it holds only while
// that vector is alive and unchanged; null means the milestone has no band.
const game::PacingBand* BandOf(const game::PacingContent& pacing, const std::string& milestone) {
    const auto it = std::find_if(pacing.bands.begin(), pacing.bands.end(),
                                 [&](const game::PacingBand& band) { return band.milestone == milestone; });
    return it == pacing.bands.end() ? nullptr : &*it;
}

// Fills three columns in either case: the two commas of a missing band leave all three empty and
// keep the row aligned.
std::string BandColumns(const game::PacingBand* band, double reachedMinutes, double playedMinutes) {
    if (band == nullptr) return ",,";
    return Fixed(band->lowMinutes, 1) + "," + Fixed(band->highMinutes, 1) + "," +
           game::BandOutcomeName(game::JudgeBand(*band, reachedMinutes, playedMinutes));
}

} // namespace

std::string CurrencyColumn(size_t currency) {
    std::string name = NameOf<game::CurrencyEnum>(currency);
    // The lambda takes `unsigned char` because `std::tolower` is undefined for negative character
    // values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::string TimelineCsv(const game::PlayRecord& record) {
    std::string csv = "minute,account_level,exp";
    // Starts at 1 because kind 0 already has its heading, `exp`; the rows below write balances
    // from index 0.
    for (size_t i = 1; i < game::CurrencyKinds; ++i) csv += "," + CurrencyColumn(i);
    for (size_t i = 0; i < game::ModifierKinds; ++i) csv += ",level_" + NameOf<game::ModifiersEnum>(i);
    csv += ",boat_level";
    for (std::string_view source : game::IncomeSourceNames) csv += ",income_" + std::string(source);
    csv += "\n";
    for (const game::TimelineRow& row : record.timeline) {
        csv += std::to_string(row.minute) + "," + std::to_string(row.accountLevel);
        for (uint64_t balance : row.balances) csv += "," + std::to_string(balance);
        for (int32_t level : row.levels) csv += "," + std::to_string(level);
        csv += "," + std::to_string(row.boatLevel);
        for (int64_t income : row.income) csv += "," + std::to_string(income);
        csv += "\n";
    }
    return csv;
}

std::string MilestonesCsv(const game::PlayRecord& record, const game::PacingContent& pacing, double playedMinutes) {
    std::string csv = "milestone,seconds,minutes,band_low_minutes,band_high_minutes,verdict\n";
    for (const game::Milestone& milestone : record.milestones) {
        csv += milestone.name + "," + Seconds(milestone.seconds) + "," + Fixed(milestone.seconds / 60.0, 2) + "," +
               BandColumns(BandOf(pacing, milestone.name), milestone.seconds / 60.0, playedMinutes) + "\n";
    }
    for (const game::PacingBand& band : pacing.bands) {
        // A negative time means not reached, so a milestone listed above is not repeated here.
        if (record.SecondsOf(band.milestone) < 0.0)
            csv += band.milestone + ",,," + BandColumns(&band, -1.0, playedMinutes) + "\n";
    }
    return csv;
}

std::string PurchasesCsv(const game::PlayRecord& record) {
    std::string csv = "seconds,item,level";
    for (size_t i = 1; i < game::CurrencyKinds; ++i) csv += ",price_" + CurrencyColumn(i);
    csv += ",affordable_seconds\n";
    for (const game::PurchaseRecord& purchase : record.purchases) {
        csv += Seconds(purchase.seconds) + "," + purchase.item + "," + std::to_string(purchase.level);
        for (size_t i = 1; i < game::CurrencyKinds; ++i) csv += "," + std::to_string(purchase.price[i]);
        csv += "," + Seconds(purchase.affordableSeconds) + "\n";
    }
    return csv;
}

} // namespace app::report
