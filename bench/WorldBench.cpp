// The whole world headless: how many game seconds a wall-clock second plays, and what one fixed
// step costs per fish as the sea fills up.

#include "engine/core/Log.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"
#include "game/world/HeadlessWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr float Frame = 1.0f / 60.0f;

game::GameContent ShippedContent() {
    std::string error;
    std::optional<game::GameContent> content = game::LoadGameContent(game::ContentDirectory(), error);
    if (!content) {
        engine::Log::Error(error);
        return {};
    }
    return std::move(*content);
}

// A started world played by the autoplayer.
struct PlayedWorld : game::HeadlessWorld {
    explicit PlayedWorld(game::GameContent worldContent) : HeadlessWorld(std::move(worldContent)) {
        AddAutoPlayer();
        scene.Start();
    }
};

void BM_WholeWorldGameSecondsPerSecond(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogType::Error);
    PlayedWorld played(ShippedContent());
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame)
            played.scene.Tick(Frame);
    }
    // One iteration is one second of game time.
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeWorldGameSecondsPerSecond)->Unit(benchmark::kMillisecond);

// The starting sea with its groups replaced by one crowd of `count` dories spread over an area that
// grows with the crowd, so the density stays about the same.
game::GameContent Crowd(int32_t count) {
    game::GameContent content = ShippedContent();
    if (content.fishKinds.empty()) return content;
    auto dory = std::make_shared<game::FishAreaSO>(*content.FindFishKind("dory")->data);
    dory->AreaRadius = 6.0f * std::sqrt(static_cast<float>(count));
    game::FishKindContent& kind = content.fishKinds.front();
    kind.id = "crowd";
    kind.data = dory;
    content.world.fishGroups = {{"Crowd", {0.0f, 1.4f, 0.0f}, true, {{"crowd", count}}}};
    content.world.bigFish.clear();
    return content;
}

void BM_FixedStepPerFish(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogType::Error);
    const auto count = static_cast<int32_t>(state.range(0));
    PlayedWorld played(Crowd(count));
    const float step = played.scene.time.fixedDeltaTime;
    for (auto _ : state)
        played.scene.Tick(step); // one fixed step, and one frame, per tick
    state.counters["per_fish"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedStepPerFish)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
