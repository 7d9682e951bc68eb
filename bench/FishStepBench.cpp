// One fixed step of the whole world (and the frame around it) as the sea fills from 100 to 100,000 fish,
// against a streaming pass over as many bytes as the fish's own objects and components take: how close the
// step comes to the speed of just reading and writing its state once, and whether its cost grows in step
// with the fish. The last line gives both ratios.

#include "bench/BenchWorlds.h"
#include "bench/TimingReporter.h"

#include "engine/core/GameObject.h"
#include "game/models/BaseFishModel.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t Counts[] = {100, 1000, 10000, 100000};
constexpr int32_t Reference = 10000; // the count whose step is held against the streaming pass
constexpr int32_t Largest = 100000;

// Bytes of an object, its components and everything below it: the state a fish's step may read.
size_t BytesOf(const engine::GameObject& object) {
    size_t bytes = object.StoredBytes();
    for (const engine::Transform* child : object.transform().Children())
        bytes += BytesOf(child->gameObject());
    return bytes;
}

std::map<int32_t, size_t> bytesPerFish; // by count, measured by the step's run, used by the pass's

void FixedStepPerFish(benchmark::State& state, int32_t count) {
    engine::Log::SetPrintLevel(engine::LogType::Error);
    bench::PlayedWorld played(bench::Crowd(count));
    size_t bytes = 0;
    for (const game::BaseFishModel* fish : played.world.fish)
        bytes += BytesOf(fish->gameObject());
    bytesPerFish[count] = played.world.fish.empty() ? 0 : bytes / played.world.fish.size();
    const float step = played.scene.time.fixedDeltaTime;
    for (auto _ : state)
        played.scene.Tick(step); // one fixed step, and one frame, per tick
    state.counters["per_fish"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_fish"] = static_cast<double>(bytesPerFish[count]);
}

// Reads and writes every 8 bytes of as much memory as the fish hold, once per iteration, in order.
void StreamingPass(benchmark::State& state, int32_t count) {
    std::vector<uint64_t> words(bytesPerFish[count] * static_cast<size_t>(count) / sizeof(uint64_t) + 1, 1);
    for (auto _ : state) {
        for (uint64_t& word : words)
            word = word * 3 + 1;
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(words.size() * sizeof(uint64_t)));
}

void PrintRatios(const bench::TimingReporter& times) {
    for (const int32_t count : Counts) {
        const double step = times.Seconds("FixedStepPerFish/" + std::to_string(count));
        const double pass = times.Seconds("StreamingPass/" + std::to_string(count));
        if (step > 0.0 && pass > 0.0)
            std::printf("%d fish: the step takes %.2f times the streaming pass\n", count, step / pass);
    }
    const double reference = times.Seconds("FixedStepPerFish/" + std::to_string(Reference));
    const double largest = times.Seconds("FixedStepPerFish/" + std::to_string(Largest));
    const double pass = times.Seconds("StreamingPass/" + std::to_string(Reference));
    if (reference > 0.0 && largest > 0.0 && pass > 0.0) {
        std::printf("fixed step at %d fish: %.2f times the streaming pass; at %d fish it costs %.2f times as much "
                    "(linear: %.0f)\n",
                    Reference, reference / pass, Largest, largest / reference, static_cast<double>(Largest) / Reference);
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const int32_t count : Counts) {
        benchmark::RegisterBenchmark(("FixedStepPerFish/" + std::to_string(count)).c_str(), FixedStepPerFish, count)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("StreamingPass/" + std::to_string(count)).c_str(), StreamingPass, count)
            ->Unit(benchmark::kMicrosecond);
    }
    return bench::RunAndPrintRatios(argc, argv, PrintRatios);
}
