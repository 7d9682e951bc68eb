// Destroying a whole world (the shipped sea filled with a crowd of fish) at 10,000 and 100,000 fish: the
// cost should grow with the world, not with its square. The last line gives the ratio of the two.

#include "bench/BenchWorlds.h"
#include "bench/TimingReporter.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int32_t Smaller = 10000;
constexpr int32_t Larger = 100000;

void BM_Teardown(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogType::Error);
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto played = std::make_unique<bench::PlayedWorld>(bench::Crowd(count));
        played->scene.Tick(bench::Frame);
        state.ResumeTiming();
        played.reset();
    }
}
BENCHMARK(BM_Teardown)->Arg(Smaller)->Arg(Larger)->Iterations(2)->Unit(benchmark::kMillisecond);

void PrintRatios(const bench::TimingReporter& times) {
    const double smaller = times.Seconds("BM_Teardown/" + std::to_string(Smaller) + "/iterations:2");
    const double larger = times.Seconds("BM_Teardown/" + std::to_string(Larger) + "/iterations:2");
    if (smaller > 0.0 && larger > 0.0) {
        std::printf("teardown of %d fish takes %.2f times that of %d (linear: %.0f)\n", Larger, larger / smaller,
                    Smaller, static_cast<double>(Larger) / Smaller);
    }
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(argc, argv, PrintRatios);
}
