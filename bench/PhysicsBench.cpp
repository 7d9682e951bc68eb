// The trigger pass at 1k, 10k and 100k moving colliders, three ways over the same scene: the engine's physics
// step (the colliders' transforms moved, the step run, the callbacks delivered), Box2D's dynamic AABB tree as
// the peer (proxies moved, every trigger querying the tree), and testing every pair that holds a trigger.
// Each finds the overlapping pairs, tests the shapes and works out which overlaps began and ended. Before
// timing, the three are stepped side by side and must report the same beginnings and ends, step by step.
// The last line gives how many times as fast ours is as each of the others, at 10k colliders.

#include "bench/TimingReporter.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Vector2;

// Fish of half a unit swimming 2 units a second (0.04 per 0.02 s step); one collider in eight is a trigger
// zone of radius 2 (a catcher, a station). The sea grows with the crowd so the density stays the same.
constexpr float FishRadius = 0.5f;
constexpr float ZoneRadius = 2.0f;
constexpr int ZoneEvery = 8;
constexpr float AreaPerCollider = 4.0f;
constexpr float SpeedPerStep = 0.04f;
constexpr float StepSeconds = 0.02f;
constexpr int Counts[] = {1000, 10000, 100000};
constexpr int Headline = 10000;
// The events are compared over this many steps at these counts (every pair at 100k would take minutes).
constexpr int CheckedSteps = 25;
constexpr int CheckedCounts[] = {1000, 10000};

/// The moving scene in the plane y = 0 (x, z), shared by the three passes.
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

/// A beginning (enter) or end of an overlap between colliders `low` < `high`.
using Change = std::tuple<uint32_t, uint32_t, bool>;

/// Sorts a step's pairs and lists the overlaps that began and ended since the last step.
struct PairTracker {
    void Add(uint32_t a, uint32_t b) { current.push_back((static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b)); }
    void Finish() {
        std::sort(current.begin(), current.end());
        changes.clear();
        size_t i = 0;
        size_t j = 0;
        while (i < previous.size() || j < current.size()) {
            if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
                changes.emplace_back(static_cast<uint32_t>(previous[i] >> 32), static_cast<uint32_t>(previous[i]), false);
                ++i;
            } else if (i == previous.size() || current[j] < previous[i]) {
                changes.emplace_back(static_cast<uint32_t>(current[j] >> 32), static_cast<uint32_t>(current[j]), true);
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        previous.swap(current);
        current.clear();
    }

    std::vector<uint64_t> previous;
    std::vector<uint64_t> current;
    std::vector<Change> changes; // of the last step, exits and enters in pair order
};

/// The engine's physics world over the crowd; its objects hear their trigger callbacks and note them.
class EnginePass {
public:
    explicit EnginePass(Crowd& crowd) : _crowd(crowd) {
        for (size_t i = 0; i < crowd.position.size(); ++i) {
            engine::GameObject& object = _scene.CreateGameObject("c");
            object.transform().SetPosition({crowd.position[i].x, 0.0f, crowd.position[i].y});
            auto& collider = object.AddComponent<engine::SphereCollider>();
            collider.SetRadius(crowd.radius[i]);
            collider.SetTrigger(crowd.trigger[i] != 0);
            object.AddComponent<Listener>(static_cast<uint32_t>(i), _changes);
            _transforms.push_back(&object.transform());
        }
        _scene.Start();
        _world = &engine::PhysicsWorld::Of(_scene);
        _world->FixedStep(StepSeconds); // every overlap of the first layout begins here
    }

    void Step() {
        _changes.clear();
        _crowd.Step();
        for (size_t i = 0; i < _transforms.size(); ++i)
            _transforms[i]->SetPosition({_crowd.position[i].x, 0.0f, _crowd.position[i].y});
        _world->FixedStep(StepSeconds);
    }

    /// The last step's changes, each once, in pair order.
    std::vector<Change> Changes() const {
        std::vector<Change> sorted = _changes;
        std::sort(sorted.begin(), sorted.end(), [](const Change& x, const Change& y) {
            return std::tie(std::get<0>(x), std::get<1>(x)) < std::tie(std::get<0>(y), std::get<1>(y));
        });
        return sorted;
    }
    size_t ChangeCount() const { return _changes.size(); }

private:
    // Both objects of a pair hear each change; the lower one notes it.
    struct Listener : engine::Component {
        Listener(uint32_t index, std::vector<Change>& changes) : _index(index), _changes(changes) {}
        void OnTriggerEnter(engine::Collider& other) override { Note(other, true); }
        void OnTriggerExit(engine::Collider& other) override { Note(other, false); }
        void Note(engine::Collider& other, bool enter) {
            const uint32_t index = other.gameObject().GetComponent<Listener>()->_index;
            if (_index < index) _changes.emplace_back(_index, index, enter);
        }
        uint32_t _index;
        std::vector<Change>& _changes;
    };

    Crowd& _crowd;
    engine::Scene _scene;
    engine::PhysicsWorld* _world = nullptr;
    std::vector<engine::Transform*> _transforms;
    std::vector<Change> _changes;
};

/// Box2D's tree: proxies are created once and moved every step (a fat box absorbs small moves); each trigger
/// queries the tree, as Box2D's own broadphase does for the proxies that moved.
class Box2DPass {
public:
    explicit Box2DPass(Crowd& crowd) : _crowd(crowd), _query{&crowd, &_indexOfProxy, &_tracker, 0} {
        for (size_t i = 0; i < crowd.position.size(); ++i) {
            const int32 proxy = _tree.CreateProxy(BoxOf(i), nullptr);
            _proxies.push_back(proxy);
            if (_indexOfProxy.size() <= static_cast<size_t>(proxy)) _indexOfProxy.resize(static_cast<size_t>(proxy) + 1);
            _indexOfProxy[static_cast<size_t>(proxy)] = static_cast<uint32_t>(i);
        }
        Pass();
    }

    void Step() {
        _crowd.Step();
        for (size_t i = 0; i < _crowd.position.size(); ++i)
            _tree.MoveProxy(_proxies[i], BoxOf(i), b2Vec2(_crowd.velocity[i].x, _crowd.velocity[i].y));
        Pass();
    }

    const std::vector<Change>& Changes() const { return _tracker.changes; }

private:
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
    };

    b2AABB BoxOf(size_t i) const {
        b2AABB box;
        box.lowerBound.Set(_crowd.position[i].x - _crowd.radius[i], _crowd.position[i].y - _crowd.radius[i]);
        box.upperBound.Set(_crowd.position[i].x + _crowd.radius[i], _crowd.position[i].y + _crowd.radius[i]);
        return box;
    }

    void Pass() {
        for (size_t i = 0; i < _crowd.position.size(); ++i) {
            if (_crowd.trigger[i] == 0) continue;
            _query.self = static_cast<uint32_t>(i);
            _tree.Query(&_query, BoxOf(i));
        }
        _tracker.Finish();
    }

    Crowd& _crowd;
    b2DynamicTree _tree;
    std::vector<int32> _proxies;
    std::vector<uint32_t> _indexOfProxy;
    PairTracker _tracker;
    Query _query;
};

/// Every trigger tested against every collider after it and every plain collider before it.
class BruteForcePass {
public:
    explicit BruteForcePass(Crowd& crowd) : _crowd(crowd) { Pass(); }

    void Step() {
        _crowd.Step();
        Pass();
    }

    const std::vector<Change>& Changes() const { return _tracker.changes; }

private:
    void Pass() {
        const size_t count = _crowd.position.size();
        for (size_t i = 0; i < count; ++i) {
            if (_crowd.trigger[i] == 0) continue;
            for (size_t j = 0; j < count; ++j) {
                if (j == i || (_crowd.trigger[j] != 0 && j < i)) continue;
                if (_crowd.Overlap(i, j)) _tracker.Add(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
            }
        }
        _tracker.Finish();
    }

    Crowd& _crowd;
    PairTracker _tracker;
};

template <class Pass> void TimePass(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    Pass pass(crowd);
    for (auto _ : state)
        pass.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EngineTriggerPass(benchmark::State& state) { TimePass<EnginePass>(state); }
void BM_Box2DTreeTriggerPass(benchmark::State& state) { TimePass<Box2DPass>(state); }
void BM_BruteForceTriggerPass(benchmark::State& state) { TimePass<BruteForcePass>(state); }

// Steps the three side by side from the same start; true when every step reports the same changes.
bool EventsMatch(int count, size_t& changes) {
    Crowd forEngine(count);
    Crowd forTree(count);
    Crowd forAll(count);
    EnginePass engine(forEngine);
    Box2DPass tree(forTree);
    BruteForcePass all(forAll);
    for (int step = 0; step < CheckedSteps; ++step) {
        engine.Step();
        tree.Step();
        all.Step();
        const std::vector<Change> ours = engine.Changes();
        if (ours != tree.Changes() || ours != all.Changes()) {
            std::printf("%d colliders, step %d: the events differ (ours %zu, Box2D %zu, every pair %zu)\n", count, step,
                        ours.size(), tree.Changes().size(), all.Changes().size());
            return false;
        }
        changes += ours.size();
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool match = true;
    for (const int count : CheckedCounts) {
        size_t changes = 0;
        match = EventsMatch(count, changes) && match;
        std::printf("%d colliders: %zu beginnings and ends over %d steps, the same in all three\n", count, changes,
                    CheckedSteps);
    }
    using Timed = void (*)(benchmark::State&);
    const std::pair<const char*, Timed> passes[] = {{"BM_EngineTriggerPass", BM_EngineTriggerPass},
                                                    {"BM_Box2DTreeTriggerPass", BM_Box2DTreeTriggerPass},
                                                    {"BM_BruteForceTriggerPass", BM_BruteForceTriggerPass}};
    for (const auto& [name, function] : passes) {
        benchmark::RegisterBenchmark(name, function)
            ->Arg(Counts[0])
            ->Arg(Counts[1])
            ->Arg(Counts[2])
            ->Unit(benchmark::kMillisecond);
    }
    const int status = bench::RunAndPrintRatios(argc, argv, [match](const bench::TimingReporter& times) {
        double headlineTree = 0.0;
        double headlineAll = 0.0;
        for (const int count : Counts) {
            const std::string at = "/" + std::to_string(count);
            const double ours = times.Seconds("BM_EngineTriggerPass" + at);
            const double tree = times.Seconds("BM_Box2DTreeTriggerPass" + at);
            const double all = times.Seconds("BM_BruteForceTriggerPass" + at);
            if (ours <= 0.0) continue;
            std::printf("%d colliders: ours is %.2f times as fast as Box2D's tree and %.1f times as fast as every pair\n",
                        count, tree / ours, all / ours);
            if (count == Headline) {
                headlineTree = tree / ours;
                headlineAll = all / ours;
            }
        }
        std::printf("trigger pass at %d colliders: %.2f times as fast as Box2D's tree, %.1f times as fast as every "
                    "pair; events %s\n",
                    Headline, headlineTree, headlineAll, match ? "match" : "DIFFER");
    });
    return match ? status : 1;
}
