/*
 * Plays one stretch of game for many seeds over a small pool of threads. RunSeeds sizes the
 * outcome list up front, then its workers draw indexes from a shared atomic counter and PlaySeed
 * takes the drawn seed's session from opening to closing. A worker writes just the slot it drew,
 * so the outcomes need no lock and keep the order of the seeds.
 */
#include "app/SeedRuns.h"

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "game/world/PlayRecorder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace app {
namespace {

SeedRunOutcome PlaySeed(uint64_t seed, double minutes, game::SpendingStrategy strategy) {
    SeedRunOutcome outcome;
    outcome.run.seed = seed;
    outcome.run.strategy = std::string(game::ToString(strategy));
    // Only this thread's messages: the other seeds count their own.
    const engine::ScopedLogHook errorCounter(
        [&outcome](std::string_view, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception)
                ++outcome.errors;
        },
        engine::LogHookScope::ThisThread);
    SessionOptions options;
    options.seed = seed;
    options.fresh = true;
    options.autoplay = true;
    options.strategy = strategy;
    options.record = true;
    std::unique_ptr<GameSession> session = GameSession::Open(options, outcome.failure);
    // The reason is already in outcome.failure; seed and strategy stay filled in, so the caller
    // can tell which run failed.
    if (!session) return outcome;
    const auto started = std::chrono::steady_clock::now();
    session->PlayFor(minutes * 60.0);
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    outcome.run.playedMinutes = session->scene().time.time / 60.0;
    outcome.run.record = session->recorder()->Record();
    session->Close();
    return outcome;
}

} // namespace

std::vector<SeedRunOutcome> RunSeeds(const std::vector<uint64_t>& seeds, double minutes,
                                     game::SpendingStrategy strategy, unsigned threads) {
    std::vector<SeedRunOutcome> outcomes(seeds.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < seeds.size(); i = next++) outcomes[i] = PlaySeed(seeds[i], minutes, strategy);
    };
    std::vector<std::thread> workers;
    // Three seeds with 8 threads give 3; zero threads or no seeds still give 1. The calling thread
    // is one of them, so the loop below starts count - 1.
    const unsigned count = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max<size_t>(seeds.size(), 1)));
    for (unsigned i = 1; i < count; ++i) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return outcomes;
}

} // namespace app
