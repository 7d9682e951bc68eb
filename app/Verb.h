#pragma once

#include "game/world/SpendingStrategy.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace app {

/// What the parsed command line asks for: the chosen verb's work, returning the exit status.
struct Invocation {
    std::function<int()> run;
};

/// Options every verb takes.
struct CommonOptions {
    std::string dataDir;
};

/// Adds `--data-dir DIR` to a verb. An empty DIR is refused: it would quietly mean the default.
inline void AddDataDirOption(CLI::App& verb, CommonOptions& options) {
    verb.add_option("--data-dir", options.dataDir,
                    "The player's data directory (default: $DEEPHAUL_DATA_DIR, $XDG_DATA_HOME/deephaul or "
                    "~/.local/share/deephaul)")
        ->check(CLI::Validator(
            [](std::string& dir) { return dir.empty() ? std::string("expected a directory, not an empty name") : ""; },
            "DIR"));
}

/// Adds `--offline` to a verb: the game runs as on a device without internet.
inline void AddOfflineFlag(CLI::App& verb, bool& offline) {
    verb.add_flag("--offline", offline, "Play as without internet (overrides services.json)");
}

/// Adds `--strategy NAME`: how the autoplayer spends (cheapest, payback, idle or none).
void AddStrategyOption(CLI::App& verb, game::SpendingStrategy& strategy);

/// Adds `--report DIR` (an empty DIR is refused), described by `what`.
void AddReportOption(CLI::App& verb, std::string& dir, const std::string& what);

/// Prints "deephaul: <message>" to standard error (control characters escaped) and gives the
/// failure status.
int Fail(const std::string& message);

/// Accepts a number up to `highest` and from `lowest` on (above it when `lowestAllowed` is false);
/// NaN and infinities never pass. An option beyond its range would play for ages or overflow a
/// frame count.
CLI::Validator NumberInRange(double lowest, double highest, bool lowestAllowed = true);

void AddEconomyVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddPrefsVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddSaveVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddSimVerb(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddBalanceVerb(CLI::App& app, Invocation& invocation);
/// Also makes `play` what runs when no verb is given.
void AddWindowVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);

} // namespace app
