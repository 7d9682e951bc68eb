// The trigger pass at 1k, 10k and 100k moving colliders: the engine's physics step, its grid broadphase on
// its own, and the same scene through Box2D's dynamic AABB tree as the peer. Each pass finds the overlapping
// pairs, tests the shapes and works out which overlaps began and ended. At the end the ratio of each of ours
// to the peer is printed (below 1: ours is faster).

#include "engine/core/Scene.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

// Fish of half a unit swimming 2 units a second (0.04 per 0.02 s step); one collider in eight is a trigger
// zone of radius 2 (a catcher, a station). The sea grows with the crowd so the density stays the same.
constexpr float FishRadius = 0.5f;
constexpr float ZoneRadius = 2.0f;
constexpr int ZoneEvery = 8;
constexpr float AreaPerCollider = 4.0f;
constexpr float SpeedPerStep = 0.04f;
constexpr float StepSeconds = 0.02f;
// The grid benchmark uses the cell the physics world picks for this crowd: a little larger than the zones,
// so every collider sits in the finest level.
constexpr float GridCell = 1.25f * 2.0f * ZoneRadius;

/// The moving scene in the plane y = 0 (x, z), shared by all three passes.
struct Crowd {
    explicit Crowd(int count) : half(0.5f * std::sqrt(AreaPerCollider * static_cast<float>(count))) {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> place(-half, half);
        std::uniform_real_distribution<float> heading(0.0f, 2.0f * engine::Pi);
        for (int i = 0; i < count; ++i) {
            position.emplace_back(place(rng), place(rng));
            const float angle = heading(rng);
            velocity.emplace_back(std::cos(angle) * SpeedPerStep, std::sin(angle) * SpeedPerStep);
            trigger.push_back(i % ZoneEvery == 0 ? 1 : 0);
            radius.push_back(trigger.back() != 0 ? ZoneRadius : FishRadius);
        }
    }

    void Step() {
        for (size_t i = 0; i < position.size(); ++i) {
            position[i] += velocity[i];
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(position[i][axis]) > half) velocity[i][axis] = -velocity[i][axis];
            }
        }
    }

    bool Overlap(size_t a, size_t b) const {
        const Vector2 offset = position[a] - position[b];
        const float reach = radius[a] + radius[b];
        return glm::dot(offset, offset) <= reach * reach;
    }

    float half;
    std::vector<Vector2> position;
    std::vector<Vector2> velocity;
    std::vector<float> radius;
    std::vector<uint8_t> trigger;
};

/// Sorts a step's pairs and counts the overlaps that began and ended since the last step.
struct PairTracker {
    void Finish() {
        std::sort(current.begin(), current.end());
        size_t i = 0;
        size_t j = 0;
        while (i < previous.size() || j < current.size()) {
            if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
                ++ended;
                ++i;
            } else if (i == previous.size() || current[j] < previous[i]) {
                ++began;
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        previous.swap(current);
        current.clear();
    }
    void Add(uint32_t a, uint32_t b) {
        current.push_back((static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b));
    }

    std::vector<uint64_t> previous;
    std::vector<uint64_t> current;
    int64_t began = 0;
    int64_t ended = 0;
};

void Finish(benchmark::State& state, size_t overlaps, int64_t changes) {
    state.counters["overlaps"] = static_cast<double>(overlaps);
    state.counters["changes/step"] = benchmark::Counter(static_cast<double>(changes) /
                                                        static_cast<double>(std::max<int64_t>(1, state.iterations())));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Counts the trigger callbacks its object hears, as a game listener would.
struct CallbackCounter : engine::Component {
    explicit CallbackCounter(int64_t& count) : _count(count) {}
    void OnTriggerEnter(engine::Collider&) override { ++_count; }
    void OnTriggerExit(engine::Collider&) override { ++_count; }

private:
    int64_t& _count;
};

void BM_PhysicsWorldTriggerPass(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    engine::Scene scene;
    int64_t callbacks = 0;
    std::vector<engine::Transform*> transforms;
    for (size_t i = 0; i < crowd.position.size(); ++i) {
        engine::GameObject& object = scene.CreateGameObject("c");
        object.transform().SetPosition({crowd.position[i].x, 0.0f, crowd.position[i].y});
        auto& collider = object.AddComponent<engine::SphereCollider>();
        collider.radius = crowd.radius[i];
        collider.isTrigger = crowd.trigger[i] != 0;
        object.AddComponent<CallbackCounter>(callbacks);
        transforms.push_back(&object.transform());
    }
    scene.Start();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    world.FixedStep(StepSeconds); // every overlap of the first layout begins here
    callbacks = 0;
    for (auto _ : state) {
        crowd.Step();
        for (size_t i = 0; i < transforms.size(); ++i) {
            transforms[i]->SetPosition({crowd.position[i].x, 0.0f, crowd.position[i].y});
        }
        world.FixedStep(StepSeconds);
    }
    // Both objects of a pair hear each change.
    Finish(state, world.OverlapCount(), callbacks / 2);
}

void BM_GridTriggerPass(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    engine::BroadPhase phase;
    std::vector<engine::BroadPhase::Pair> pairs;
    PairTracker tracker;
    const auto pass = [&] {
        phase.Begin(GridCell);
        for (size_t i = 0; i < crowd.position.size(); ++i) {
            const Vector3 center(crowd.position[i].x, 0.0f, crowd.position[i].y);
            phase.Add(static_cast<uint32_t>(i), engine::Bounds::FromCenterExtents(center, Vector3(crowd.radius[i])),
                      crowd.trigger[i] != 0);
        }
        phase.Finish();
        pairs.clear();
        phase.FindPairs(pairs);
        for (const auto& pair : pairs) {
            if (crowd.Overlap(pair.a, pair.b)) tracker.Add(pair.a, pair.b);
        }
        tracker.Finish();
    };
    pass();
    tracker.began = 0;
    for (auto _ : state) {
        crowd.Step();
        pass();
    }
    Finish(state, tracker.previous.size(), tracker.began + tracker.ended);
}

/// Box2D's tree: proxies are created once and moved every step (a fat box absorbs small moves); each trigger
/// queries the tree, as Box2D's own broadphase does for the proxies that moved.
void BM_Box2DTreeTriggerPass(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    b2DynamicTree tree;
    const auto boxOf = [&](size_t i) {
        b2AABB box;
        box.lowerBound.Set(crowd.position[i].x - crowd.radius[i], crowd.position[i].y - crowd.radius[i]);
        box.upperBound.Set(crowd.position[i].x + crowd.radius[i], crowd.position[i].y + crowd.radius[i]);
        return box;
    };
    std::vector<int32> proxies;
    std::vector<uint32_t> indexOfProxy;
    for (size_t i = 0; i < crowd.position.size(); ++i) {
        const int32 proxy = tree.CreateProxy(boxOf(i), nullptr);
        proxies.push_back(proxy);
        if (indexOfProxy.size() <= static_cast<size_t>(proxy)) indexOfProxy.resize(static_cast<size_t>(proxy) + 1);
        indexOfProxy[static_cast<size_t>(proxy)] = static_cast<uint32_t>(i);
    }
    PairTracker tracker;
    struct Query {
        const Crowd* crowd;
        const std::vector<uint32_t>* indexOfProxy;
        PairTracker* tracker;
        uint32_t self;
        bool QueryCallback(int32 proxy) {
            const uint32_t other = (*indexOfProxy)[static_cast<size_t>(proxy)];
            // A pair of two triggers is met from both sides; keep it once.
            if (other == self || (crowd->trigger[other] != 0 && other < self)) return true;
            if (crowd->Overlap(self, other)) tracker->Add(self, other);
            return true;
        }
    } query{&crowd, &indexOfProxy, &tracker, 0};
    const auto pass = [&] {
        for (size_t i = 0; i < crowd.position.size(); ++i) {
            if (crowd.trigger[i] == 0) continue;
            query.self = static_cast<uint32_t>(i);
            tree.Query(&query, boxOf(i));
        }
        tracker.Finish();
    };
    pass();
    tracker.began = 0;
    for (auto _ : state) {
        crowd.Step();
        for (size_t i = 0; i < crowd.position.size(); ++i) {
            tree.MoveProxy(proxies[i], boxOf(i), b2Vec2(crowd.velocity[i].x, crowd.velocity[i].y));
        }
        pass();
    }
    Finish(state, tracker.previous.size(), tracker.began + tracker.ended);
}

BENCHMARK(BM_PhysicsWorldTriggerPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridTriggerPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box2DTreeTriggerPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// Prints as usual and keeps each run's time per iteration, to compare ours with the peer at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double seconds =
                run.real_accumulated_time / static_cast<double>(std::max<int64_t>(1, run.iterations));
            _seconds[run.benchmark_name()] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        for (const char* count : {"1000", "10000", "100000"}) {
            const auto peer = _seconds.find(std::string("BM_Box2DTreeTriggerPass/") + count);
            if (peer == _seconds.end()) continue;
            for (const char* ours : {"BM_PhysicsWorldTriggerPass", "BM_GridTriggerPass"}) {
                const auto mine = _seconds.find(std::string(ours) + "/" + count);
                if (mine == _seconds.end()) continue;
                std::printf("ratio %s/%s : Box2D tree = %.2f\n", ours, count, mine->second / peer->second);
            }
        }
    }

private:
    std::map<std::string, double> _seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
