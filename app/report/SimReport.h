#pragma once

#include "game/world/PacingContent.h"
#include "game/world/PlayRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace app::report {

/// What one played run leaves for its report.
struct SimRun {
    game::PlayRecord record;
    uint64_t seed = 1;
    std::string strategy;
    double playedMinutes = 0.0;
};

/// The page of one run: charts of progress, upgrade levels, balances, income by source and the
/// time between purchases, then the milestones against the pacing's bands.
std::string SimReportHtml(const SimRun& run, const game::PacingContent& pacing);

/// Writes timeline.csv, milestones.csv, purchases.csv and report.html into `dir`, making `dir`
/// itself when it does not exist yet (its parent must). False with `error` naming the folder or
/// the file when something could not be written.
bool WriteSimReport(const std::filesystem::path& dir, const SimRun& run, const game::PacingContent& pacing,
                    std::string& error);

/// Makes the folder `dir` unless it exists; its parent must exist. False with `error` set otherwise.
bool MakeReportFolder(const std::filesystem::path& dir, std::string& error);

} // namespace app::report
