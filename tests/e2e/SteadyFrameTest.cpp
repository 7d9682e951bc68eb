#include "tests/e2e/WorldFixture.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using teste2e::WorldFixture;

// Notes whether any fish of the world began to be caught, broke off or was caught since it was last reset.
class CatchWatch {
public:
    explicit CatchWatch(const std::vector<game::BaseFishModel*>& fish) : _fish(fish) {
        for (game::BaseFishModel* one : _fish) {
            _tokens.push_back(one->CatchingStart.Add([this](game::BaseFishModel&) { _seen = true; }));
            _tokens.push_back(one->CatchingInterrupted.Add([this](game::BaseFishModel&) { _seen = true; }));
            _tokens.push_back(one->CatchingEnd.Add([this](game::BaseFishModel&) { _seen = true; }));
        }
    }
    ~CatchWatch() {
        size_t token = 0;
        for (game::BaseFishModel* one : _fish) {
            one->CatchingStart.Remove(_tokens[token++]);
            one->CatchingInterrupted.Remove(_tokens[token++]);
            one->CatchingEnd.Remove(_tokens[token++]);
        }
    }
    CatchWatch(const CatchWatch&) = delete;
    CatchWatch& operator=(const CatchWatch&) = delete;

    bool Seen() const { return _seen; }
    void Reset() { _seen = false; }

private:
    const std::vector<game::BaseFishModel*> _fish;
    std::vector<engine::EventToken> _tokens;
    bool _seen = false;
};

// The submarine swims circles in open water north of the station, clear of the station and of every
// fish group, while the fish swim, the cameras follow, the HUD plays and the position is saved every
// second: frames in which nothing new is made, so none may allocate.
class SteadyFrame : public WorldFixture {
protected:
    static constexpr float CircleRadius = 5.0f;

    // Holds the stick along the circle around (0, 16), pulled back onto it when off.
    void SteerAlongCircle() {
        const engine::Vector3 here = Submarine().Position();
        const engine::Vector2 fromCenter(here.x, here.z - 16.0f);
        const float distance = glm::length(fromCenter);
        const engine::Vector2 radial = distance > 1e-3f ? fromCenter / distance : engine::Vector2(1.0f, 0.0f);
        const engine::Vector2 tangent(-radial.y, radial.x);
        Steer(glm::normalize(tangent + radial * (CircleRadius - distance) * 0.3f) * 0.8f);
    }

    // Plays `seconds` of circling; the allocations of each frame, counted from just before it is played.
    std::vector<int64_t> CircleCountingAllocations(float seconds) {
        std::vector<int64_t> perFrame;
        perFrame.reserve(static_cast<size_t>(seconds / Frame) + 1);
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            SteerAlongCircle();
            const testsupport::AllocationCounter counter;
            scene.Tick(Frame);
            perFrame.push_back(counter.Count());
        }
        return perFrame;
    }

    // Sits beside a free fish of the shallows, one after another, for `seconds`, emptying the hold between
    // frames when it fills: for each frame, its allocations and whether a catch began, broke off or ended
    // in it.
    struct CatchingFrame {
        int64_t allocations = 0;
        bool catchEvent = false;
    };
    std::vector<CatchingFrame> CatchCountingAllocations(float seconds) {
        CatchWatch watch(world.fish);
        std::vector<CatchingFrame> frames;
        frames.reserve(static_cast<size_t>(seconds / Frame) + 1);
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            for (game::BaseFishModel* fish : FishOf("dory")) {
                if (fish->FishStatus() == game::FishStatus::Catching || fish->FishStatus() == game::FishStatus::Free) {
                    Teleport(fish->transform().Position() + engine::Vector3(2.0f, 0.0f, 0.0f));
                    break;
                }
            }
            if (world.cargo->GetCurrentCargo() * 2 > world.cargo->MaxCapacity()) world.cargo->RestoreCargo();
            watch.Reset();
            const testsupport::AllocationCounter counter;
            scene.Tick(Frame);
            frames.push_back({counter.Count(), watch.Seen()});
        }
        return frames;
    }
};

TEST_F(SteadyFrame, AllocatesNothing) {
    CircleCountingAllocations(120.0f); // pools, buffers, caches and panels that show now and then: once each
    const CatchWatch watch(world.fish);
    const std::vector<int64_t> perFrame = CircleCountingAllocations(10.0f);
    // A catch may make things; if the content brings a fish into the circle, move the circle, not the rule.
    ASSERT_FALSE(watch.Seen()) << "a fish came within reach of the circle, so the frames were not steady";
    int64_t total = 0;
    for (size_t frame = 0; frame < perFrame.size(); ++frame) {
        if (perFrame[frame] != 0 && total == 0) ADD_FAILURE() << "frame " << frame << " allocated " << perFrame[frame];
        total += perFrame[frame];
    }
    EXPECT_EQ(total, 0) << "allocations over " << perFrame.size() << " steady frames";
}

// While claws hold fish their health drains, their bars follow them and the beams are redrawn every frame;
// after a while of catching (every pooled claw and bar used), only a frame in which a catch begins, breaks
// off or ends makes anything new.
TEST_F(SteadyFrame, CatchingAllocatesOnlyWhenACatchBeginsOrEnds) {
    // Long enough for every pooled claw and bar, and every panel that shows now and then, to be used once.
    CatchCountingAllocations(120.0f);
    const std::vector<CatchingFrame> frames = CatchCountingAllocations(20.0f);
    int events = 0;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        events += frames[frame].catchEvent ? 1 : 0;
        if (!frames[frame].catchEvent) {
            EXPECT_EQ(frames[frame].allocations, 0) << "frame " << frame << " of the catching";
        }
    }
    EXPECT_GT(events, 4) << "too few catches to tell";
}

} // namespace
