// The CPU cost of drawing one frame of the whole starting sea through the game window. A camera
// high above the middle has the entire floor in view, every fish and the station in front of it
// (the underwater fog fades them at that distance, but each is drawn), with the interface on top.
// Two ways a frame is drawn: offscreen at a phone's size, as the screenshot does (draw, then read
// the pixels back), and the game loop's frame with nothing to tick (draw, then swap the hidden
// window's buffers).
//
// CPU time is the calling thread's: our walk over the scene and the draw calls, plus the driver's
// work on that thread. With Mesa's software renderer the rasterizer threads' work is not in it;
// wall time includes it. Without a usable window the program says so and exits 0.

#include "engine/backend/GameWindow.h"
#include "engine/backend/PixelBuffer.h"
#include "engine/backend/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/GameSounds.h"
#include "game/art/IconCatalogue.h"
#include "game/art/MeshCatalogue.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"
#include "game/world/HeadlessWorld.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// CPU seconds this thread has used: the clock Google Benchmark's CPU column reads.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shipped world on an empty store after its first frame, seen from straight above by a camera
// that outranks the game's own; it is added before the start, so it is the first camera shown and
// cuts in without a blend.
struct OverviewWorld : game::HeadlessWorld {
    explicit OverviewWorld(game::GameContent worldContent) : HeadlessWorld(std::move(worldContent)) {
        engine::Camera& overview = scene.CreateGameObject("Overview camera").AddComponent<engine::Camera>();
        overview.priority = 1000;
        // High enough that the floor's full width fits across the narrow side of the portrait frame.
        const float halfFov = glm::radians(overview.fieldOfView) * 0.5f;
        const float aspect = static_cast<float>(Width) / static_cast<float>(Height);
        const float height = 1.05f * 0.5f * content.world.floorSize / (std::tan(halfFov) * aspect);
        overview.transform().SetPosition({0.0f, height, 0.0f});
        overview.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        overview.farClipPlane = height + 200.0f;
        scene.screen = {Width, Height};
        scene.Start();
        scene.Tick(1.0f / 60.0f);
    }

    // Visible meshes, and how many of them lie in front of the view and inside the frame (all of
    // them, or the camera is not where it should be).
    void CountMeshes(int& meshes, int& inView) {
        meshes = 0;
        inView = 0;
        const engine::CameraSystem& cameras = engine::CameraSystem::Of(scene);
        for (const engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
            if (!renderer->IsVisible()) continue;
            ++meshes;
            const engine::Vector3 point = cameras.WorldToScreenPoint(renderer->transform().Position());
            const bool inside = point.z > 0.0f && point.x >= 0.0f &&
                                point.x <= static_cast<float>(scene.screen.width) && point.y >= 0.0f &&
                                point.y <= static_cast<float>(scene.screen.height);
            inView += inside ? 1 : 0;
        }
    }
};

// Times `drawFrame` (false on failure) on the overview world and reports milliseconds per frame.
void MeasureFrames(benchmark::State& state, const std::function<bool(engine::Scene&, std::string&)>& drawFrame) {
    engine::Log::SetPrintLevel(engine::LogType::Error);
    std::string error;
    std::optional<game::GameContent> content = game::LoadGameContent(game::ContentDirectory(), error);
    if (!content) {
        state.SkipWithError(error.c_str());
        return;
    }
    OverviewWorld overview(std::move(*content));
    // The first draw uploads the meshes; that is not part of a frame's cost.
    if (!drawFrame(overview.scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state)
        drawFrame(overview.scene, error);
    const double cpuSeconds = ThreadCpuSeconds() - cpuStart;
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const auto frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1e3 / frames;
    state.counters["wall_ms_per_frame"] = wallSeconds * 1e3 / frames;
    int meshes = 0;
    int inView = 0;
    overview.CountMeshes(meshes, inView);
    state.counters["meshes"] = meshes;
    state.counters["meshes_in_view"] = inView;
}

void BM_DrawWholeWorldOffscreen(benchmark::State& state, engine::GameWindow* window) {
    engine::PixelBuffer image;
    MeasureFrames(state, [&](engine::Scene& scene, std::string& error) {
        const bool drawn = window->RenderToPixels(scene, Width, Height, image, error);
        benchmark::DoNotOptimize(image.Bytes().data());
        return drawn;
    });
}

void BM_DrawWholeWorldWindowFrame(benchmark::State& state, engine::GameWindow* window) {
    MeasureFrames(state, [&](engine::Scene& scene, std::string&) {
        window->Frame(scene, 0.0f, {});
        return true;
    });
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Mesa's software renderer starts a rasterizer thread per core; the machine may be shared.
    setenv("LP_NUM_THREADS", "4", 0);
    engine::WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.resizable = false;
    options.hidden = true;
    options.vsync = false;
    options.audio = false;
    std::string error;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(options, {game::art::BuildMeshLibrary(), game::art::BuildSpriteLibrary(), game::art::BuildClipLibrary()}, error);
    if (!window) {
        std::printf("bench_draw: skipped, no window: %s\n(%s)\n", error.c_str(),
                    std::string(engine::Window::NoDisplayHint).c_str());
        return 0;
    }
    benchmark::RegisterBenchmark("BM_DrawWholeWorldOffscreen", BM_DrawWholeWorldOffscreen, window.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DrawWholeWorldWindowFrame", BM_DrawWholeWorldWindowFrame, window.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
