#pragma once

#include "app/report/SeedSummary.h"
#include "app/report/SimReport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app::report {

/// The runs of one balancing: the same play from several seeds.
struct BalanceRuns {
    std::vector<SimRun> runs;
    double playedMinutes = 0.0;
    std::string strategy;
};

/// One row per milestone: its band and verdict, how many runs reached it and met its band, and the
/// spread of its minutes (empty where no run reached it).
std::string BalanceMilestonesCsv(const std::vector<MilestoneSpread>& summary);

/// The page of a balancing: the banded milestones' spread against their bands, every seed's
/// account level over time, the steadiness of buying per seed and the table of every milestone.
std::string BalanceReportHtml(const BalanceRuns& balance, const std::vector<MilestoneSpread>& summary,
                              const game::PacingContent& pacing);

/// Writes milestones.csv and report.html into `dir` and each run's own report into
/// `dir/seed-<seed>/`; makes the folders that do not exist yet (the parent of `dir` must).
bool WriteBalanceReport(const std::filesystem::path& dir, const BalanceRuns& balance,
                        const std::vector<MilestoneSpread>& summary, const game::PacingContent& pacing,
                        std::string& error);

} // namespace app::report
