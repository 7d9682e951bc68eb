// The whole world headless, played by the autoplayer as `deephaul sim` plays it: how many game seconds a
// wall-clock second plays over the first twenty minutes of a fresh game, for the shipped sea and for the
// same sea holding 2,000 fish (every group's counts scaled). The span is fixed, not left to the benchmark
// library's choice of iterations: the game grows costlier as it goes on (more boats, more open sea), so a
// span that grew with the speed measured would hold a faster build to a later, dearer game. The last line
// gives the 2,000-fish world's figure.

#include "bench/BenchWorlds.h"
#include "bench/TimingReporter.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t CrowdedSea = 2000;
constexpr int64_t PlayedSeconds = 20 * 60; // as `deephaul sim --minutes 20 --fresh` plays
int32_t crowdedFish = 0; // as many as the scaled counts give

void PlaySeconds(benchmark::State& state, game::GameContent content) {
    engine::Log::SetPrintLevel(engine::LogType::Error);
    bench::PlayedWorld played(std::move(content));
    if (state.range(0) == CrowdedSea) crowdedFish = static_cast<int32_t>(played.world.fish.size());
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame)
            played.scene.Tick(bench::Frame);
    }
    // One iteration is one second of game time.
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ShippedWorld(benchmark::State& state) { PlaySeconds(state, bench::ShippedContent()); }
BENCHMARK(BM_ShippedWorld)->Arg(0)->Iterations(PlayedSeconds)->Unit(benchmark::kMillisecond);

void BM_CrowdedWorld(benchmark::State& state) { PlaySeconds(state, bench::ScaledSea(CrowdedSea)); }
BENCHMARK(BM_CrowdedWorld)->Arg(CrowdedSea)->Iterations(PlayedSeconds)->Unit(benchmark::kMillisecond);

void PrintRatios(const bench::TimingReporter& times) {
    const std::string span = "/iterations:" + std::to_string(PlayedSeconds);
    const double shipped = times.Seconds("BM_ShippedWorld/0" + span);
    const double crowded = times.Seconds("BM_CrowdedWorld/" + std::to_string(CrowdedSea) + span);
    if (shipped > 0.0) std::printf("shipped world: %.0f game seconds per wall-clock second\n", 1.0 / shipped);
    if (crowded > 0.0) {
        std::printf("world with %d fish: %.0f game seconds per wall-clock second\n", crowdedFish, 1.0 / crowded);
    }
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(argc, argv, PrintRatios);
}
