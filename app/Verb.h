#pragma once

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

/// Adds `--data-dir DIR` to a verb.
inline void AddDataDirOption(CLI::App& verb, CommonOptions& options) {
    verb.add_option("--data-dir", options.dataDir,
                    "The player's data directory (default: $DEEPHAUL_DATA_DIR, $XDG_DATA_HOME/deephaul or "
                    "~/.local/share/deephaul)");
}

/// Adds `--offline` to a verb: the game runs as on a device without internet.
inline void AddOfflineFlag(CLI::App& verb, bool& offline) {
    verb.add_flag("--offline", offline, "Play as without internet (overrides services.json)");
}

/// Prints "deephaul: <message>" to standard error and gives the failure status.
int Fail(const std::string& message);

void AddEconomyVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddPrefsVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddSaveVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);
void AddSimVerb(CLI::App& app, CommonOptions& options, Invocation& invocation);
/// Also makes `play` what runs when no verb is given.
void AddWindowVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation);

} // namespace app
