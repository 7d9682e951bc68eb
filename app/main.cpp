// The `deephaul` command: parses the verb, runs it, returns its status.

#include "app/Verb.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

#include <cstdio>

namespace app {
namespace {

// A number as short text for a message: 1000000, 0.5.
std::string NumberText(double value) {
    char text[32];
    // Fifteen significant digits without trailing zeros; even with a sign and a three-digit
    // exponent this fits the 32 characters.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

// Returns the status and does not exit, so callers write `return Fail(...)` and their sessions and
// windows are still destroyed in order.
int Fail(const std::string& message) {
    std::fprintf(stderr, "deephaul: %s\n", engine::PrintableText(message).c_str());
    return 1;
}

CLI::Validator NumberInRange(double lowest, double highest, bool lowestAllowed) {
    // The wording follows the open or closed lower end: (0, 1e6, false) reads "above 0 up to
    // 1000000".
    const std::string range = (lowestAllowed ? "from " : "above ") + NumberText(lowest) +
                              (lowestAllowed ? " to " : " up to ") + NumberText(highest);
    // The bounds and the text are captured by copy because the validator is used long after this
    // call. An empty answer means accepted; any other text is the error shown.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0.0;
            // The whole text must be the number, and NaN fails every comparison.
            const bool parsed = CLI::detail::lexical_cast(text, value);
            const bool aboveLowest = lowestAllowed ? value >= lowest : value > lowest;
            if (!parsed || !aboveLowest || !(value <= highest)) return "expected a number " + range + ", not " + text;
            return {};
        },
        "NUMBER " + range);
}

void AddStrategyOption(CLI::App& verb, game::SpendingStrategy& strategy) {
    std::vector<std::string> names;
    for (const auto& entry : game::EnumNames<game::SpendingStrategy>::Entries) names.emplace_back(entry.name);
    // The dereference relies on the membership check below: the parser validates the name before
    // it calls this function, so an unknown name does not get here.
    verb.add_option_function<std::string>(
            "--strategy", [&strategy](const std::string& name) { strategy = *game::FromString<game::SpendingStrategy>(name); },
            "How the autoplayer spends: cheapest (the cheapest affordable item first), payback (what raises income most "
            "per Soft), idle (only helpers and farms) or none (default: cheapest)")
        ->check(CLI::IsMember(names));
}

void AddReportOption(CLI::App& verb, std::string& dir, const std::string& what) {
    verb.add_option("--report", dir, what)
        ->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? std::string("expected a folder, not an empty name") : ""; },
            "DIR"));
}

} // namespace app

int main(int argc, char** argv) {
    // Plain log lines are chatter for a command; warnings and errors still reach standard error.
    engine::Log::SetPrintLevel(engine::LogType::Warning);

    CLI::App cli{"Deep Haul: steer a submarine, catch fish with claws, haul them home, upgrade."};
    cli.name("deephaul");
    // No verb is allowed, two are not. Without one, the work AddWindowVerbs puts into the
    // invocation is left in place and the game opens.
    cli.require_subcommand(0, 1);
    app::CommonOptions options;
    app::Invocation invocation;
    app::AddBalanceVerb(cli, invocation);
    app::AddEconomyVerbs(cli, options, invocation);
    app::AddPrefsVerbs(cli, options, invocation);
    app::AddSaveVerbs(cli, options, invocation);
    app::AddSimVerb(cli, options, invocation);
    app::AddWindowVerbs(cli, options, invocation);
    // On a parse error, or when help was asked for, this returns from main with the parser's
    // status, so no verb runs.
    CLI11_PARSE(cli, argc, argv);

    return invocation.run();
}
