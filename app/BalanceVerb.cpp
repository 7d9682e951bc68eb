// `deephaul balance`: plays the same stretch of a new game from several seeds at once, one world
// per thread, and reports how the milestones spread against the pacing the content aims at.

#include "app/SeedRuns.h"
#include "app/Verb.h"
#include "app/report/BalanceReport.h"
#include "game/world/ContentFiles.h"
#include "game/world/PacingReader.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace app {
namespace {

// Longer than any balancing question, and a bound on the threads a command starts.
constexpr double MaxMinutes = 1e5;
// Also sizes the outcome list, since RunSeeds is handed the whole list of seeds in a single call.
constexpr int64_t MaxSeeds = 1024;

// The parser writes into these fields while it reads the command line, and RunBalance reads them
// later. `minutes` needs no useful default because its option is required; an empty `reportDir`
// means that no report files are written.
struct BalanceSettings {
    double minutes = 0.0;
    int64_t seeds = 8;
    uint64_t firstSeed = 1;
    game::SpendingStrategy strategy = game::SpendingStrategy::Cheapest;
    std::string reportDir;
};

// Expects an entry with a band, which the caller has checked. `minutes` is the length played,
// passed to MinutesText beside each figure. Band limits are rounded to whole minutes here, so a
// limit of 12.4 prints as 12.
void PrintMilestone(const report::MilestoneSpread& entry, double minutes) {
    const report::Spread& s = entry.minutes;
    std::printf("%s: median %s min, range %s-%s min, reached %d/%d, band %.0f-%.0f min, %s\n", entry.milestone.c_str(),
                report::MinutesText(s.median, minutes).c_str(), report::MinutesText(s.low, minutes).c_str(),
                report::MinutesText(s.high, minutes).c_str(), s.reached, s.runs, entry.band.lowMinutes,
                entry.band.highMinutes, game::BandOutcomeName(entry.outcome));
}

// Loads the pacing before playing anything, so unreadable content ends the command at once instead
// of after a long run. The bands do not affect the status: milestones outside them are counted and
// printed, and the command still returns 0.
int RunBalance(const BalanceSettings& settings) {
    std::string error;
    const std::optional<game::PacingContent> pacing = game::LoadPacing(game::ContentDirectory(), error);
    if (!pacing) return Fail(error);
    std::vector<uint64_t> seeds;
    // Consecutive seeds: a first seed of 5 with three runs gives 5, 6 and 7. The sum is unsigned,
    // so a first seed near the top of the range wraps round to 0.
    for (int64_t i = 0; i < settings.seeds; ++i) seeds.push_back(settings.firstSeed + static_cast<uint64_t>(i));

    // A steady clock, so a change of the system time cannot distort the figure. It covers the
    // playing alone, not the summary or the report files.
    const auto started = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the count is unknown; the maximum keeps the thread
    // count at 1 or more.
    std::vector<SeedRunOutcome> outcomes =
        RunSeeds(seeds, settings.minutes, settings.strategy, std::max(1u, std::thread::hardware_concurrency()));
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    report::BalanceRuns balance;
    balance.playedMinutes = settings.minutes;
    balance.strategy = std::string(game::ToString(settings.strategy));
    int64_t errors = 0;
    // One failed seed ends the command before any result is printed, so the spread is never taken
    // from a partial set. The runs are moved out, so `outcomes` must not be read for them after
    // this loop.
    for (SeedRunOutcome& outcome : outcomes) {
        if (!outcome.failure.empty()) return Fail(outcome.failure);
        errors += outcome.errors;
        balance.runs.push_back(std::move(outcome.run));
    }
    // The printed lines and the report are both fed from this one summary, so they agree.
    const std::vector<report::MilestoneSpread> summary =
        report::SummariseMilestones(balance.runs, *pacing, settings.minutes);

    std::printf("seeds: %lld\n", static_cast<long long>(settings.seeds));
    std::printf("minutes: %.1f\n", settings.minutes);
    std::printf("strategy: %s\n", balance.strategy.c_str());
    int32_t outOfBand = 0;
    for (const report::MilestoneSpread& entry : summary) {
        // A milestone without a band is left out of the printed lines but stays in the summary
        // that the report receives.
        if (!entry.hasBand) continue;
        PrintMilestone(entry, settings.minutes);
        outOfBand += entry.outcome == game::BandOutcome::Early || entry.outcome == game::BandOutcome::Late ? 1 : 0;
    }
    int32_t unsteady = 0;
    for (const report::SimRun& run : balance.runs) {
        const game::PurchaseRhythm rhythm = game::MeasureRhythm(run.record, settings.minutes);
        // A seed counts once even when it breaks both limits. The comparisons are strict: with a
        // limit of 4 purchases in a row, a run of 4 passes and a run of 5 counts.
        unsteady += rhythm.longestGapMinutes > pacing->longestPurchaseGapMinutes ||
                            rhythm.longestRun > pacing->longestSameUpgradeRun
                        ? 1
                        : 0;
    }
    std::printf("out_of_band: %d\n", outOfBand);
    std::printf("unsteady_seeds: %d\n", unsteady);
    std::printf("errors: %lld\n", static_cast<long long>(errors));
    std::printf("wall_seconds: %.1f\n", wallSeconds);
    // The figures are flushed before the report is written, so they are already out if writing it
    // fails.
    std::fflush(stdout);
    if (!settings.reportDir.empty() &&
        !report::WriteBalanceReport(settings.reportDir, balance, summary, *pacing, error))
        return Fail(error);
    return 0;
}

} // namespace

void AddBalanceVerb(CLI::App& app, Invocation& invocation) {
    // Shared ownership, because the options keep references into this object and the stored run
    // reads it after this function has returned.
    const auto settings = std::make_shared<BalanceSettings>();
    CLI::App& balance = *app.add_subcommand(
        "balance", "Play a new game from several seeds at once and report how the milestones spread against their bands");
    balance.add_option("--minutes", settings->minutes, "Minutes of game time each seed plays")
        ->required()
        ->check(NumberInRange(0.0, MaxMinutes, false));
    balance.add_option("--seeds", settings->seeds, "How many seeds to play")
        ->capture_default_str()
        ->check(NumberInRange(1.0, static_cast<double>(MaxSeeds)));
    balance.add_option("--first-seed", settings->firstSeed, "The first seed; the others follow it")->capture_default_str();
    AddStrategyOption(balance, settings->strategy);
    AddReportOption(balance, settings->reportDir,
                    "Also write milestones.csv and report.html into DIR, and each seed's own report into DIR/seed-N");
    // Parsing only stores the work in `invocation.run`; the play starts when that is called.
    balance.callback([&invocation, settings] { invocation.run = [settings] { return RunBalance(*settings); }; });
}

} // namespace app
