#pragma once

#include "app/report/SimReport.h"
#include "game/world/SpendingStrategy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// One seed played from a new game by the autoplayer, with its record for the report.
struct SeedRunOutcome {
    report::SimRun run;
    int64_t errors = 0;      ///< errors, assertions and exceptions the run logged
    double wallSeconds = 0.0;
    std::string failure;     ///< why the world could not be played; empty when it was
};

/// Plays each seed for `minutes` of game time in a world of its own on an empty store kept in
/// memory, as `deephaul sim --fresh --seed S` does; `threads` worlds at a time, each on a thread of
/// its own. Outcomes in the order of `seeds`.
std::vector<SeedRunOutcome> RunSeeds(const std::vector<uint64_t>& seeds, double minutes,
                                     game::SpendingStrategy strategy, unsigned threads);

} // namespace app
