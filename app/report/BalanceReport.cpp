/*
 * Turns the runs of many seeds, and the spread of every milestone over them, into a folder of
 * reports. WriteBalanceReport drives it: it makes the folder, has WriteSimReport fill one
 * subfolder per seed, then builds the CSV and the HTML page in memory and writes them. The page
 * joins a chart of the milestones that have a band, a chart of levels, a table of buying rhythm
 * and a table of all milestones. An infinite time marks a figure that too few runs reached;
 * CsvMinutes and MinutesText turn it into text.
 */
#include "app/report/BalanceReport.h"

#include "app/report/HtmlText.h"
#include "app/report/ReportPage.h"
#include "app/report/SvgChart.h"
#include "engine/core/WholeFile.h"

#include <cmath>

namespace app::report {
namespace {

// An infinite time becomes an empty field, so a spreadsheet sees a gap and not a word among the
// numbers.
std::string CsvMinutes(double minutes) {
    return std::isinf(minutes) ? std::string() : Fixed(minutes, 2);
}

RangeRow RowOf(const MilestoneSpread& entry) {
    RangeRow row;
    row.name = entry.milestone;
    row.hasBand = entry.hasBand;
    row.bandLow = entry.band.lowMinutes;
    row.bandHigh = entry.band.highMinutes;
    // A row counts as measured once some run got there and the median is finite. The lowest time
    // and the lower quartile lie at or below the median, so they are finite too and can be copied
    // as they are. Otherwise the row carries just its name and band.
    row.measured = entry.minutes.reached > 0 && !std::isinf(entry.minutes.median);
    if (row.measured) {
        // Quantiles past the last run that got there are drawn at its time.
        const double last = std::isinf(entry.minutes.high) ? entry.minutes.median : entry.minutes.high;
        row.low = entry.minutes.low;
        row.lowerQuartile = entry.minutes.lowerQuartile;
        row.median = entry.minutes.median;
        row.upperQuartile = std::isinf(entry.minutes.upperQuartile) ? last : entry.minutes.upperQuartile;
        row.high = last;
    }
    return row;
}

std::string LevelsBySeedChart(const BalanceRuns& balance) {
    std::vector<ChartSeries> series;
    for (const SimRun& run : balance.runs) {
        // The colour comes from the number of lines so far, before this one is added: the first
        // run takes colour 0, the second colour 1. It thus follows the order of the runs and not
        // the seed's value.
        ChartSeries line{"seed " + std::to_string(run.seed), SeriesColor(series.size()), {}, {}};
        for (const game::TimelineRow& row : run.record.timeline) {
            line.x.push_back(row.minute);
            line.y.push_back(row.accountLevel);
        }
        series.push_back(std::move(line));
    }
    return LineChart({"Account level by seed", "game minutes", "account level"}, series);
}

std::string RhythmTable(const BalanceRuns& balance, const game::PacingContent& pacing) {
    std::string html = "<table>\n<tr><th>seed</th><th>purchases</th><th>longest stretch without one (min)</th>"
                       "<th>ending at minute</th><th>longest run of one upgrade</th></tr>\n";
    for (const SimRun& run : balance.runs) {
        const game::PurchaseRhythm rhythm = game::MeasureRhythm(run.record, balance.playedMinutes);
        // Both limits are inclusive, and breaking either marks the row late: with limits of 10
        // minutes and 4 purchases, a gap of 10.0 and a run of 4 are still steady, while a run of 5
        // is not.
        const bool steady = rhythm.longestGapMinutes <= pacing.longestPurchaseGapMinutes &&
                            rhythm.longestRun <= pacing.longestSameUpgradeRun;
        html += std::string("<tr class=\"") + (steady ? "in" : "late") + "\"><td>" + std::to_string(run.seed) +
                "</td><td>" + std::to_string(run.record.purchases.size()) + "</td><td>" +
                Fixed(rhythm.longestGapMinutes, 1) + "</td><td>" + Fixed(rhythm.longestGapEndMinutes, 1) +
                "</td><td>" + std::to_string(rhythm.longestRun) + " " + EscapeHtml(rhythm.longestRunItem) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::string SummaryTable(const std::vector<MilestoneSpread>& summary, double playedMinutes) {
    std::string html = "<table>\n<tr><th>milestone</th><th>band (min)</th><th>median</th><th>lowest</th>"
                       "<th>quartiles</th><th>highest</th><th>reached</th><th>verdict</th></tr>\n";
    for (const MilestoneSpread& entry : summary) {
        const Spread& s = entry.minutes;
        // The band is asked about first, because the outcome says something only where there is
        // one. A milestone not yet reached is shown as open and not as a miss; what remains, too
        // early as well as too late, shares the class "late".
        const char* css = !entry.hasBand                                ? "open"
                          : entry.outcome == game::BandOutcome::InBand  ? "in"
                          : entry.outcome == game::BandOutcome::NotYet ? "open"
                                                                        : "late";
        html += std::string("<tr class=\"") + css + "\"><td>" + EscapeHtml(entry.milestone) + "</td><td>" +
                (entry.hasBand ? Fixed(entry.band.lowMinutes, 0) + "-" + Fixed(entry.band.highMinutes, 0) : "") +
                "</td><td>" + MinutesText(s.median, playedMinutes) + "</td><td>" + MinutesText(s.low, playedMinutes) +
                "</td><td>" + MinutesText(s.lowerQuartile, playedMinutes) + " - " +
                MinutesText(s.upperQuartile, playedMinutes) + "</td><td>" + MinutesText(s.high, playedMinutes) +
                "</td><td>" + std::to_string(s.reached) + "/" + std::to_string(s.runs) + "</td><td>" +
                (entry.hasBand ? game::BandOutcomeName(entry.outcome) : "") + "</td></tr>\n";
    }
    return html + "</table>\n";
}

} // namespace

// Times are in minutes. The row must give its fields in the order of this heading, so a new column
// has to be added in both places.
std::string BalanceMilestonesCsv(const std::vector<MilestoneSpread>& summary) {
    std::string csv = "milestone,band_low_minutes,band_high_minutes,verdict,runs,reached,in_band,median_minutes,"
                      "lowest_minutes,lower_quartile_minutes,upper_quartile_minutes,highest_minutes\n";
    for (const MilestoneSpread& entry : summary) {
        const Spread& s = entry.minutes;
        // Without a band the two limits, the verdict and in_band are left empty but their commas
        // stay, so every row has twelve fields.
        csv += entry.milestone + "," + (entry.hasBand ? Fixed(entry.band.lowMinutes, 1) : "") + "," +
               (entry.hasBand ? Fixed(entry.band.highMinutes, 1) : "") + "," +
               (entry.hasBand ? game::BandOutcomeName(entry.outcome) : "") + "," + std::to_string(s.runs) + "," +
               std::to_string(s.reached) + "," + (entry.hasBand ? std::to_string(entry.runsInBand) : "") + "," +
               CsvMinutes(s.median) + "," + CsvMinutes(s.low) + "," + CsvMinutes(s.lowerQuartile) + "," +
               CsvMinutes(s.upperQuartile) + "," + CsvMinutes(s.high) + "\n";
    }
    return csv;
}

std::string BalanceReportHtml(const BalanceRuns& balance, const std::vector<MilestoneSpread>& summary,
                              const game::PacingContent& pacing) {
    std::vector<RangeRow> banded;
    int32_t outOfBand = 0;
    for (const MilestoneSpread& entry : summary) {
        // Milestones without a band have nothing to be measured against: they are left out of the
        // chart and the count, but still appear in the table of every milestone.
        if (!entry.hasBand) continue;
        banded.push_back(RowOf(entry));
        // Only Early and Late count as misses. Four banded milestones that come out in band,
        // early, late and not yet reached give "2 of 4".
        outOfBand += entry.outcome == game::BandOutcome::Early || entry.outcome == game::BandOutcome::Late ? 1 : 0;
    }
    // The link takes the first run as its example: with seeds 7, 8 and 9 it leads to
    // seed-7/report.html. The path is relative and must match the folder names WriteBalanceReport
    // makes, or the link breaks. With no runs the text falls back to seed 1.
    std::string body = "<p>" + std::to_string(balance.runs.size()) + " seeds, " + Fixed(balance.playedMinutes, 0) +
                       " game minutes each, strategy " + EscapeHtml(balance.strategy) + ". " +
                       std::to_string(outOfBand) + " of " + std::to_string(banded.size()) +
                       " banded milestones miss their band with the median. Each seed's own report is in its "
                       "folder: <a href=\"seed-" +
                       (balance.runs.empty() ? std::string("1") : std::to_string(balance.runs.front().seed)) +
                       "/report.html\">seed-" +
                       (balance.runs.empty() ? std::string("1") : std::to_string(balance.runs.front().seed)) +
                       "/report.html</a>, ...</p>\n";
    body += RangeChart("Milestones against their bands (green): median, quartiles and range of the seeds",
                       "game minutes", banded);
    body += LevelsBySeedChart(balance);
    body += "<h2>Steady buying</h2>\n<p>At most " + Fixed(pacing.longestPurchaseGapMinutes, 0) +
            " minutes without a purchase and " + std::to_string(pacing.longestSameUpgradeRun) +
            " purchases of one upgrade in a row.</p>\n" + RhythmTable(balance, pacing);
    // This table takes the whole summary, and the length played goes along so that MinutesText can
    // word the times that were not reached.
    body += "<h2>Every milestone</h2>\n" + SummaryTable(summary, balance.playedMinutes);
    return ReportPage("Deep Haul balancing over seeds", body);
}

// Stops at the first failure and returns false with the reason in `error`; files written up to
// then stay where they are.
bool WriteBalanceReport(const std::filesystem::path& dir, const BalanceRuns& balance,
                        const std::vector<MilestoneSpread>& summary, const game::PacingContent& pacing,
                        std::string& error) {
    if (!MakeReportFolder(dir, error)) return false;
    for (const SimRun& run : balance.runs) {
        if (!WriteSimReport(dir / ("seed-" + std::to_string(run.seed)), run, pacing, error)) return false;
    }
    // The page is built and written only after the CSV has been written, as && skips the second
    // call when the first fails.
    return engine::WriteWholeFile(dir / "milestones.csv", BalanceMilestonesCsv(summary), error) &&
           engine::WriteWholeFile(dir / "report.html", BalanceReportHtml(balance, summary, pacing), error);
}

} // namespace app::report
