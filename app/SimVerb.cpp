// `deephaul sim`: plays the world headless with the autoplayer and prints a report, one
// `name: value` line each, for scripts.

#include "app/GameSession.h"
#include "app/Verb.h"
#include "app/report/SimReport.h"
#include "engine/core/Log.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/LevelWallController.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/ModifiersEnum.h"
#include "game/world/ContentFiles.h"
#include "game/world/PacingReader.h"
#include "game/world/PlayRecorder.h"
#include "game/world/PlayTally.h"
#include "game/world/ServiceTally.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace app {
namespace {

// About two years of game time: longer runs are beyond any balancing question.
constexpr double MaxMinutes = 1e6;

// What the command line sets for one run. The defaults hold for options that are not given, except
// minutes, which is a required option.
struct SimSettings {
    double minutes = 0.0;
    uint64_t seed = 1;
    bool fresh = false;
    bool offline = false;
    bool noSpend = false;
    game::SpendingStrategy strategy = game::SpendingStrategy::Cheapest;
    std::string reportDir; ///< empty: no report
};

// The report's lines between the counters and the speed: the other balances, the boat, what was bought and
// collected, the walls open and every upgrade's level, kinds in enumeration order.
void PrintSpending(const game::PlayerStatsData& record, const game::PlayTally& tally, int32_t wallsOpen) {
    // The casts here and below make the arguments match the printf formats on every platform: the
    // fixed-width 64-bit types are long on some and long long on others.
    std::printf("hard: %llu\n", static_cast<unsigned long long>(record.CurrencyAmount(game::CurrencyEnum::Hard)));
    std::printf("secondary_big: %llu\n",
                static_cast<unsigned long long>(record.CurrencyAmount(game::CurrencyEnum::Secondary_Big)));
    std::printf("secondary_small: %llu\n",
                static_cast<unsigned long long>(record.CurrencyAmount(game::CurrencyEnum::Secondary_Small)));
    std::printf("boat_level: %d\n", record.BoatLevel());
    std::printf("upgrades_bought: %lld\n", static_cast<long long>(tally.UpgradesBought()));
    std::printf("farm_soft: %lld\n", static_cast<long long>(tally.FarmSoft()));
    std::printf("walls_open: %d\n", wallsOpen);
    for (const auto& [kind, name] : game::EnumNames<game::ModifiersEnum>::Entries) {
        // The name is printed by its length, so it needs no terminating zero; the precision of
        // %.*s must be an int, hence the cast.
        std::printf("level_%.*s: %d\n", static_cast<int>(name.size()), name.data(), record.ModifierLevel(kind));
    }
}

// The report's lines of the adverts, the helpers and the gifts, before the speed.
void PrintServices(const game::ServiceTally& tally) {
    std::printf("ads_interstitial: %lld\n", static_cast<long long>(tally.InterstitialsShown()));
    std::printf("ads_rewarded: %lld\n", static_cast<long long>(tally.RewardedShown()));
    std::printf("ad_rewards_paid: %lld\n", static_cast<long long>(tally.RewardsPaid()));
    std::printf("runner_deliveries: %lld\n", static_cast<long long>(tally.RunnerDeliveries()));
    std::printf("catcher_deliveries: %lld\n", static_cast<long long>(tally.CatcherDeliveries()));
    std::printf("daily_gifts: %lld\n", static_cast<long long>(tally.DailyGifts()));
}

int RunSim(const CommonOptions& options, const SimSettings& settings) {
    int64_t errors = 0;
    // Installed before the session opens and still in place when it closes, so errors logged while
    // loading or saving count as well as those of play. The counter is declared first because the
    // hook refers to it until the function returns.
    const engine::ScopedLogHook errorCounter([&errors](std::string_view, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception)
            ++errors;
    });
    std::string error;
    std::optional<game::PacingContent> pacing;
    // The pacing content is needed only for the report, but it is loaded before play: a content
    // file that cannot be read then fails at once and not after a long run.
    if (!settings.reportDir.empty()) {
        pacing = game::LoadPacing(game::ContentDirectory(), error);
        if (!pacing) return Fail(error);
    }
    SessionOptions sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.seed = settings.seed;
    sessionOptions.fresh = settings.fresh;
    sessionOptions.autoplay = true;
    sessionOptions.offline = settings.offline;
    // --no-spend wins over --strategy. The result is kept in the session options because the
    // report names the strategy from there, so it shows what was really played.
    sessionOptions.strategy = settings.noSpend ? game::SpendingStrategy::None : settings.strategy;
    // Recording is asked for exactly when pacing was loaded, which is what allows *pacing to be
    // read at the end for a recorded run.
    sessionOptions.record = pacing.has_value();
    std::unique_ptr<GameSession> session = GameSession::Open(sessionOptions, error);
    if (!session) return Fail(error);
    session->scene().SetHeadless(true); // nothing is drawn

    // The steady clock does not jump when the system time is set, so the measured speed holds.
    // Opening and closing the session stay outside the measurement.
    const auto started = std::chrono::steady_clock::now();
    const int64_t frames = session->PlayFor(settings.minutes * 60.0);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Game time is read from the scene's clock and not from the minutes asked for, so the report
    // and the speed rest on what was played.
    const double gameSeconds = session->scene().time.time;
    const game::PlayerStatsData& record = session->Record();
    const game::PlayTally& tally = session->tally();
    const game::ServiceTally& serviceTally = session->serviceTally();
    // The cargo, the account level, the balances below and the walls are taken while the session
    // is still open, before Close ends it.
    const int32_t cargoWeight = session->world().cargo->GetCurrentCargo();
    const int32_t accountLevel = record.AccountLevel();
    const uint64_t exp = record.CurrencyAmount(game::CurrencyEnum::Exp);
    const uint64_t soft = record.CurrencyAmount(game::CurrencyEnum::Soft);
    int32_t wallsOpen = 0;
    for (const game::LevelWallController* wall : session->world().walls) wallsOpen += wall->IsOpened() ? 1 : 0;
    // Stays empty without a recorder, and then no report files are written. Otherwise the run is
    // put together before Close, with the playing time turned into minutes: 5400 game seconds
    // become 90.
    std::optional<report::SimRun> run;
    if (session->recorder() != nullptr) {
        run = report::SimRun{session->recorder()->Record(), settings.seed,
                             std::string(game::ToString(sessionOptions.strategy)), gameSeconds / 60.0};
    }
    // A store that cannot be written does not cost the report: it is printed, then the failure.
    const bool saved = session->Close();

    std::printf("game_seconds: %.2f\n", gameSeconds);
    std::printf("frames: %lld\n", static_cast<long long>(frames));
    std::printf("catches: %lld\n", static_cast<long long>(tally.Catches()));
    std::printf("deliveries: %lld\n", static_cast<long long>(tally.Deliveries()));
    std::printf("account_level: %d\n", accountLevel);
    std::printf("exp: %llu\n", static_cast<unsigned long long>(exp));
    std::printf("soft: %llu\n", static_cast<unsigned long long>(soft));
    std::printf("cargo_weight: %d\n", cargoWeight);
    std::printf("deaths: %lld\n", static_cast<long long>(tally.Deaths()));
    std::printf("bites: %lld\n", static_cast<long long>(tally.Bites()));
    // Printed after Close, so an error logged while saving is in the number.
    std::printf("errors: %lld\n", static_cast<long long>(errors));
    PrintSpending(record, tally, wallsOpen);
    PrintServices(serviceTally);
    // The speed stays last: it is the one line that differs between two runs of the same seed.
    std::printf("sim_speed: %.1f\n", wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0);
    // Standard output may be buffered while Fail writes to standard error; flushing first keeps
    // the report ahead of the failure message when both go to the same place.
    std::fflush(stdout);
    // A failed save ends the verb here with the failure status, before the report folder is
    // touched; the printed lines are already out.
    if (!saved) return Fail(session->store().Path().string() + ": the progress could not be saved");
    if (run && !report::WriteSimReport(settings.reportDir, *run, *pacing, error)) return Fail(error);
    return 0;
}

} // namespace

void AddSimVerb(CLI::App& app, CommonOptions& options, Invocation& invocation) {
    // The parser writes into these fields after this function has returned, so they cannot be
    // locals. The callback below holds a share of the pointer and keeps them alive as long as the
    // subcommand.
    const auto settings = std::make_shared<SimSettings>();
    CLI::App& sim =
        *app.add_subcommand("sim", "Play headless with the autoplayer and print a report of name: value lines");
    AddDataDirOption(sim, options);
    // The false makes the lower end exclusive: 0 is refused, 0.5 and 1000000 are accepted.
    sim.add_option("--minutes", settings->minutes, "Minutes of game time to play")
        ->required()
        ->check(NumberInRange(0.0, MaxMinutes, false));
    sim.add_option("--seed", settings->seed, "Seed of the world's randomness")->capture_default_str();
    sim.add_flag("--fresh", settings->fresh, "Start from an empty store kept in memory (nothing is saved)");
    AddOfflineFlag(sim, settings->offline);
    sim.add_flag("--no-spend", settings->noSpend, "The autoplayer only fishes and delivers, and buys nothing");
    AddStrategyOption(sim, settings->strategy);
    // An empty folder name is refused by the option itself, so an empty reportDir in RunSim can
    // only mean that --report was not given.
    AddReportOption(sim, settings->reportDir,
                    "Also write timeline.csv, milestones.csv, purchases.csv and report.html into DIR");
    // Runs during parsing if the verb is sim, and merely replaces the work to be done; main starts
    // it once the whole command line has been accepted. The options and the invocation are held by
    // reference, so they must outlive the parsing.
    sim.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] { return RunSim(options, *settings); };
    });
}

} // namespace app
