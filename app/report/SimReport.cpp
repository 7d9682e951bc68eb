/*
 * Builds the report of one played run and writes it to a folder. SimReportHtml checks the run
 * against the pacing once, then joins a summary paragraph, five charts and the milestone tables
 * into one page. The chart helpers read the timeline or the purchases of the record and turn them
 * into series for LineChart, without changing the record. WriteSimReport makes the folder first,
 * since the file writes that follow need it, and then writes three CSV files and the page.
 */
#include "app/report/SimReport.h"

#include "app/report/HtmlText.h"
#include "app/report/RecordCsv.h"
#include "app/report/ReportPage.h"
#include "app/report/SvgChart.h"
#include "engine/core/WholeFile.h"
#include "game/world/PacingCheck.h"

#include <system_error>

namespace app::report {
namespace {

constexpr double SecondsPerMinute = 60.0;

// One x value per timeline row, in row order, so it pairs by index with the y values Column
// collects.
std::vector<double> Minutes(const game::PlayRecord& record) {
    std::vector<double> minutes;
    for (const game::TimelineRow& row : record.timeline) minutes.push_back(row.minute);
    return minutes;
}

// `value` is called with each timeline row and returns the number to plot; the cast to double lets
// integer fields of different widths share this code. An empty timeline gives a series without
// points.
template <class Value> ChartSeries Column(const game::PlayRecord& record, std::string name, size_t color, Value value) {
    ChartSeries series{std::move(name), SeriesColor(color), Minutes(record), {}};
    for (const game::TimelineRow& row : record.timeline) series.y.push_back(static_cast<double>(value(row)));
    return series;
}

std::string ProgressChart(const game::PlayRecord& record) {
    return LineChart({"Progress", "game minutes", "level"},
                     {Column(record, "account level", 0, [](const auto& row) { return row.accountLevel; }),
                      Column(record, "boat level", 1, [](const auto& row) { return row.boatLevel; })});
}

// One line per upgrade kind that was bought at all.
std::string LevelsChart(const game::PlayRecord& record) {
    std::vector<ChartSeries> series;
    for (size_t kind = 0; kind < game::ModifierKinds; ++kind) {
        // The empty test must come first, as `back()` and `front()` need at least one row. Only
        // the two ends are compared: a kind that starts and ends at level 3 is skipped, one that
        // goes from 3 to 5 is drawn.
        if (record.timeline.empty() || record.timeline.back().levels[kind] == record.timeline.front().levels[kind])
            continue;
        // `series.size()` is read before the push, so the colours follow the lines drawn: if kinds
        // 0 and 1 are skipped, kind 2 still gets colour 0.
        series.push_back(Column(record, std::string(game::ToString(static_cast<game::ModifiersEnum>(kind))),
                                series.size(), [kind](const auto& row) { return row.levels[kind]; }));
    }
    return LineChart({"Upgrade levels", "game minutes", "level"}, series);
}

// One line per currency held at some point; a log scale, as prices grow by orders.
std::string BalancesChart(const game::PlayRecord& record) {
    std::vector<ChartSeries> series;
    for (size_t currency = 1; currency < game::CurrencyKinds; ++currency) {
        bool held = false;
        // One row with a positive amount is enough, so a currency earned and fully spent again
        // still gets its line.
        for (const game::TimelineRow& row : record.timeline) held = held || row.balances[currency] > 0;
        if (!held) continue;
        series.push_back(Column(record, CurrencyColumn(currency), series.size(),
                                [currency](const auto& row) { return row.balances[currency]; }));
    }
    ChartLook look{"Balances", "game minutes", "amount (log scale)"};
    // The log axis treats amounts below 1 as 1, so a balance of zero can still be drawn.
    look.logY = true;
    return LineChart(look, series);
}

std::string IncomeChart(const game::PlayRecord& record) {
    std::vector<ChartSeries> series;
    for (size_t source = 0; source < game::IncomeSourceCount; ++source) {
        series.push_back(Column(record, std::string(game::IncomeSourceNames[source]), source,
                                [source](const auto& row) { return row.income[source]; }));
    }
    return LineChart({"Soft income by source", "game minutes", "Soft per minute"}, series);
}

std::string PurchaseGapsChart(const game::PlayRecord& record) {
    ChartSeries gaps{"since the last purchase", SeriesColor(0), {}, {}};
    ChartSeries waits{"affordable for", SeriesColor(1), {}, {}};
    // Starting at zero measures the first gap from the start of the run. Purchases at 120 and 300
    // seconds give gaps of 2 and 3 minutes.
    double previous = 0.0;
    for (const game::PurchaseRecord& purchase : record.purchases) {
        const double minute = purchase.seconds / SecondsPerMinute;
        gaps.x.push_back(minute);
        gaps.y.push_back(minute - previous);
        waits.x.push_back(minute);
        waits.y.push_back(purchase.affordableSeconds / SecondsPerMinute);
        previous = minute;
    }
    ChartLook look{"Time between purchases", "game minutes", "minutes"};
    look.points = true;
    return LineChart(look, {gaps, waits});
}

std::string MilestoneTable(const game::PacingVerdict& verdict, const game::PlayRecord& record) {
    std::string html = "<table>\n<tr><th>milestone</th><th>minutes</th><th>band (min)</th><th>verdict</th></tr>\n";
    for (const game::BandVerdict& entry : verdict.bands) {
        // Outcomes other than InBand and NotYet share the class `late` and so one shade. The
        // page's style sheet has no rule for `open`, which leaves those rows plain.
        const char* css = entry.outcome == game::BandOutcome::InBand   ? "in"
                          : entry.outcome == game::BandOutcome::NotYet ? "open"
                                                                       : "late";
        html += std::string("<tr class=\"") + css + "\"><td>" + EscapeHtml(entry.band.milestone) + "</td><td>" +
                (entry.reachedMinutes < 0.0 ? std::string("-") : Fixed(entry.reachedMinutes, 1)) + "</td><td>" +
                Fixed(entry.band.lowMinutes, 0) + "-" + Fixed(entry.band.highMinutes, 0) + "</td><td>" +
                game::BandOutcomeName(entry.outcome) + "</td></tr>\n";
    }
    html += "</table>\n<details><summary>Every milestone reached</summary>\n<table>\n"
            "<tr><th>milestone</th><th>minutes</th></tr>\n";
    for (const game::Milestone& milestone : record.milestones) {
        html += "<tr><td>" + EscapeHtml(milestone.name) + "</td><td>" + Fixed(milestone.seconds / SecondsPerMinute, 2) +
                "</td></tr>\n";
    }
    return html + "</table>\n</details>\n";
}

} // namespace

std::string SimReportHtml(const SimRun& run, const game::PacingContent& pacing) {
    const game::PacingVerdict verdict = game::CheckPacing(run.record, pacing, run.playedMinutes);
    std::string body = "<p>Seed " + std::to_string(run.seed) + ", strategy " + EscapeHtml(run.strategy) + ", " +
                       Fixed(run.playedMinutes, 1) + " game minutes, " + std::to_string(run.record.purchases.size()) +
                       " purchases. Longest stretch without a purchase: " +
                       Fixed(verdict.rhythm.longestGapMinutes, 1) + " min (at most " +
                       Fixed(pacing.longestPurchaseGapMinutes, 0) + "); longest run of one upgrade: " +
                       std::to_string(verdict.rhythm.longestRun) + " (" + EscapeHtml(verdict.rhythm.longestRunItem) +
                       "; at most " + std::to_string(pacing.longestSameUpgradeRun) + ").</p>\n";
    body += ProgressChart(run.record) + LevelsChart(run.record) + BalancesChart(run.record) + IncomeChart(run.record) +
            PurchaseGapsChart(run.record);
    body += "<h2>Milestones</h2>\n" + MilestoneTable(verdict, run.record);
    return ReportPage("Deep Haul balancing report", body);
}

bool MakeReportFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code failure;
    // The overloads with an error code report failure without throwing. An existing folder ends
    // the work here, before its parent is looked at.
    if (std::filesystem::is_directory(dir, failure)) return true;
    // "out/" names the folder "out", whose parent must exist.
    const std::filesystem::path folder = dir.has_filename() ? dir : dir.parent_path();
    if (!engine::FolderExistsFor(folder, error)) return false;
    // `create_directory` makes one level only and returns false for a folder that is already
    // there, so the second test accepts one that appeared since the first check.
    if (!std::filesystem::create_directory(folder, failure) && !std::filesystem::is_directory(folder, failure)) {
        error = folder.string() + ": cannot make the report folder (" + failure.message() + ")";
        return false;
    }
    return true;
}

bool WriteSimReport(const std::filesystem::path& dir, const SimRun& run, const game::PacingContent& pacing,
                    std::string& error) {
    if (!MakeReportFolder(dir, error)) return false;
    // `&&` stops at the first file that fails, which leaves the files written before it in place.
    return engine::WriteWholeFile(dir / "timeline.csv", TimelineCsv(run.record), error) &&
           engine::WriteWholeFile(dir / "milestones.csv", MilestonesCsv(run.record, pacing, run.playedMinutes), error) &&
           engine::WriteWholeFile(dir / "purchases.csv", PurchasesCsv(run.record), error) &&
           engine::WriteWholeFile(dir / "report.html", SimReportHtml(run, pacing), error);
}

} // namespace app::report
