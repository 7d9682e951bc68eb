// The `deephaul` command: parses the verb, runs it, returns its status.

#include "app/Verb.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace app {

int Fail(const std::string& message) {
    std::fprintf(stderr, "deephaul: %s\n", message.c_str());
    return 1;
}

} // namespace app

int main(int argc, char** argv) {
    // Plain log lines are chatter for a command; warnings and errors still reach standard error.
    engine::Log::SetPrintLevel(engine::LogType::Warning);

    CLI::App cli{"Deep Haul: steer a submarine, catch fish with claws, haul them home, upgrade."};
    cli.name("deephaul");
    cli.require_subcommand(0, 1);
    app::CommonOptions options;
    app::Invocation invocation;
    app::AddEconomyVerbs(cli, options, invocation);
    app::AddPrefsVerbs(cli, options, invocation);
    app::AddSaveVerbs(cli, options, invocation);
    app::AddSimVerb(cli, options, invocation);
    app::AddWindowVerbs(cli, options, invocation);
    CLI11_PARSE(cli, argc, argv);

    return invocation.run();
}
