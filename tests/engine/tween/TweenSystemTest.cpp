/*
 * Drives tweens through real Scene ticks and checks where values land, when callbacks run and what
 * a handle can still do afterwards. A test starts a tween on the TweenSystem that belongs to a
 * scene, advances time with Tick, then reads the target, the callback counters or the Tween
 * handle. End values are mostly compared exactly, in-between ones with a tolerance. Tests with a
 * table of cases build a fresh Scene for each run, so no tween, clock or random state carries
 * over.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Scene.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The fixture has the same name as the class under test, so inside this namespace the real one has
// to be written engine::TweenSystem. Googletest builds a new fixture, and with it a new scene, for
// each test.
class TweenSystem : public testing::Test {
protected:
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            scene.Tick(dt);
    }

    // Members are initialised in the order they are declared: the scene must come first, because
    // the other three are references obtained through it, and object must come before transform.
    // The fixed seed makes tests that draw from scene.random repeatable.
    engine::Scene scene{7};
    engine::TweenSystem& tweens = engine::TweenSystem::Of(scene);
    engine::GameObject& object = scene.CreateGameObject("target");
    engine::Transform& transform = object.transform();
};

TEST_F(TweenSystem, MoveEndsOnTheFrameItsDurationIsReachedWithTheExactEndValue) {
    struct Case {
        float durationSeconds;
        float dt;
        int frames;
    };
    // The frame count is the first at which the summed time reaches the duration. For 0.25 s at
    // 0.1 that is the third, since two frames give only 0.2. A zero duration is expected to have
    // ended after a single tick.
    const Case cases[] = {
        {0.5f, 0.1f, 5},          {0.3f, 0.1f, 3},  // three 0.1f frames sum to a hair under 0.3f
        {1.0f, 1.0f / 60.0f, 60}, {0.25f, 0.1f, 3}, // ends inside the third frame
        {0.0f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.durationSeconds << " s at dt " << c.dt);
        engine::Scene world;
        auto& moved = world.CreateGameObject("moved").transform();
        moved.SetPosition({1, 2, 3});
        const Vector3 end(-4.25f, 7.5f, 0.1f);
        int completions = 0;
        engine::Tween tween =
            engine::TweenSystem::Of(world).Move(moved, end, c.durationSeconds).OnComplete([&] { ++completions; });
        for (int frame = 1; frame < c.frames; ++frame) {
            world.Tick(c.dt);
            EXPECT_NE(moved.Position(), end) << "frame " << frame;
            EXPECT_TRUE(tween.IsActive());
        }
        world.Tick(c.dt);
        EXPECT_EQ(moved.Position(), end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        world.Tick(c.dt);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenSystem, MoveFollowsItsEaseFromTheStartValue) {
    transform.SetPosition({0, 0, 0});
    engine::Tween outQuad = tweens.Move(transform, {10, 0, 0}, 1.0f); // the default ease
    Frames(5, 0.1f);
    // Half the time has passed and OutQuad(0.5) = 0.75, so x is 0.75 * 10 = 7.5; a linear default
    // would give 5.
    EXPECT_NEAR(transform.Position().x, 7.5f, 1e-4f);
    outQuad.Kill();

    auto& other = scene.CreateGameObject("other").transform();
    other.SetLocalPosition({0, 2, 0});
    tweens.MoveLocal(other, {0, 2, 8}, 1.0f).SetEase(Ease::InCubic);
    Frames(5, 0.1f);
    // InCubic(0.5) = 0.125, and 0.125 * 8 = 1. The y value is 2 at both ends, so it must stay
    // exactly 2 in between.
    EXPECT_NEAR(other.LocalPosition().z, 1.0f, 1e-4f);
    EXPECT_EQ(other.LocalPosition().y, 2.0f);
}

TEST_F(TweenSystem, MoveTargetsTheWorldPositionUnderAMovedParent) {
    auto& parent = scene.CreateGameObject("parent").transform();
    parent.SetPosition({100, 0, 0});
    parent.SetLocalScale(Vector3(2.0f));
    transform.SetParent(&parent, false);
    tweens.Move(transform, {0, 5, 0}, 0.2f);
    Frames(2, 0.1f);
    EXPECT_NEAR(glm::distance(transform.Position(), Vector3(0, 5, 0)), 0.0f, 1e-4f);
    // The local value comes from undoing the parent: ((0, 5, 0) - (100, 0, 0)) / 2 = (-50, 2.5,
    // 0). Had Move written the local position instead, the object would have ended at (100, 10, 0)
    // in the world.
    EXPECT_NEAR(glm::distance(transform.LocalPosition(), Vector3(-50, 2.5f, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenSystem, AdvancesAfterUpdateWithTheScaledDeltaTime) {
    struct Probe : engine::Component {
        std::vector<float> inUpdate, inLateUpdate;
        void Update() override { inUpdate.push_back(transform().LocalScale().x); }
        void LateUpdate() override { inLateUpdate.push_back(transform().LocalScale().x); }
    };
    auto& probe = object.AddComponent<Probe>();
    scene.Start();
    // A 0.1 s frame now counts as 0.05 s, so the 0.2 s tween takes four frames and the scale grows
    // by (3 - 1) / 4 = 0.5 in each.
    scene.time.timeScale = 0.5f;
    tweens.Scale(transform, 3.0f, 0.2f).SetEase(Ease::Linear);
    Frames(4, 0.1f);
    // Update still sees what the previous frame left, from 1.0 to 2.5, while LateUpdate already
    // sees this frame's value, from 1.5 to 3.0. Moving the tween pass before Update or after
    // LateUpdate would shift one of the lists by a frame.
    EXPECT_EQ(probe.inUpdate, (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f}));
    ASSERT_EQ(probe.inLateUpdate.size(), 4u);
    EXPECT_NEAR(probe.inLateUpdate[0], 1.5f, 1e-5f);
    EXPECT_EQ(probe.inLateUpdate[3], 3.0f);
}

TEST_F(TweenSystem, DelayedTweenReadsItsStartWhenItBegins) {
    transform.SetLocalScale(Vector3(1.0f));
    engine::Tween tween = tweens.Scale(transform, 2.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.3f);
    Frames(2, 0.1f);
    EXPECT_EQ(transform.LocalScale(), Vector3(1.0f)) << "nothing moves during the delay";
    // The scale changes while the tween is still waiting, and the tween must pick up this 0. Half
    // way it then stands at 1.0, whereas a start value saved at creation would give 1.5.
    transform.SetLocalScale(Vector3(0.0f));
    Frames(1, 0.1f); // the delay is over: the start value is read now
    EXPECT_EQ(transform.LocalScale(), Vector3(0.0f));
    Frames(1, 0.1f);
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-5f);
    Frames(1, 0.1f);
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenSystem, GenericTweensDriveAValueThroughGetterAndSetter) {
    struct Widget : engine::Component {
        float alpha = 1.0f;
        Vector2 anchored{0.0f};
        Vector3 size{1.0f};
    };
    auto& widget = object.AddComponent<Widget>();
    int reads = 0;
    // The comma expression counts a read before it returns alpha. Tweens of a float, a Vector2 and
    // a Vector3 run side by side on one component, so tweens that share a target must not replace
    // one another.
    tweens.To(
        widget, [&] { return ++reads, widget.alpha; }, [&](float value) { widget.alpha = value; }, 0.0f, 0.3f);
    tweens.To(
        widget, [&] { return widget.anchored; }, [&](Vector2 value) { widget.anchored = value; },
        Vector2(-120.0f, 40.0f), 0.3f);
    tweens.To(
        widget, [&] { return widget.size; }, [&](Vector3 value) { widget.size = value; }, Vector3(0.5f), 0.3f);
    Frames(1, 0.1f);
    EXPECT_GT(widget.alpha, 0.0f);
    EXPECT_LT(widget.alpha, 1.0f);
    Frames(2, 0.1f);
    EXPECT_EQ(widget.alpha, 0.0f);
    EXPECT_EQ(widget.anchored, Vector2(-120.0f, 40.0f));
    EXPECT_EQ(widget.size, Vector3(0.5f));
    EXPECT_EQ(reads, 1) << "the start value is read once";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The HUD's hit flash: (0.1, 0.1, 0.1) over 0.3 s, vibrato 1, elasticity 1 — two legs, a push lasting a
// third of the time and the way back two thirds, each easing out.
TEST_F(TweenSystem, PunchScaleSwingsInEasedLegsAndEndsExactlyAtTheStart) {
    const Vector3 start(1.25f, 0.8f, 3.0f);
    transform.SetLocalScale(start);
    tweens.PunchScale(transform, Vector3(0.1f), 0.3f, 1, 1.0f);
    Frames(5, 0.01f); // half the push: OutQuad(0.5) = 0.75 of it
    EXPECT_NEAR(transform.LocalScale().x, start.x + 0.075f, 1e-5f);
    Frames(5, 0.01f); // the peak
    EXPECT_NEAR(transform.LocalScale().y, start.y + 0.1f, 1e-5f);
    Frames(10, 0.01f); // half way back: 0.1 * (1 - 0.75)
    EXPECT_NEAR(transform.LocalScale().z, start.z + 0.025f, 1e-5f);
    Frames(10, 0.01f);
    EXPECT_EQ(transform.LocalScale(), start);
}

// The advert banner's pulse: 0.1 on each axis over 0.5 s with 10 oscillations: five legs of 1, 2, 3, 4 and
// 5 fifteenths of the time, swinging +0.1, -0.08, +0.06, -0.04 on each axis and back to the start.
TEST_F(TweenSystem, PunchSwingsPastTheStartWithElasticityAndNotWithout) {
    struct Case {
        float elasticity;
        std::vector<float> legEnds; // x offset at the end of each leg but the last
    };
    // The swing shrinks by a fifth of the full punch per leg: 0.1, then 0.1 * 4/5 = 0.08, 0.06 and
    // 0.04. With elasticity 0 the legs that would go past the start stop at it, hence the zeros in
    // second and fourth place.
    const Case cases[] = {
        {1.0f, {0.1f, -0.08f, 0.06f, -0.04f}},
        {0.0f, {0.1f, 0.0f, 0.06f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
        engine::Scene world;
        auto& punched = world.CreateGameObject("banner").transform();
        engine::TweenSystem::Of(world).PunchScale(punched, Vector3(0.1f), 0.5f, 10, c.elasticity);
        // Running sums of the leg lengths 1, 2, 3 and 4. The fifth leg brings the total to 15
        // frames, or 0.5 s, so ticks of 1/30 s land on the turning points.
        const int legEndFrames[] = {1, 3, 6, 10}; // in thirtieths of a second
        int frame = 0;
        float lowest = 1.0f, highest = 1.0f;
        for (size_t leg = 0; leg < c.legEnds.size(); ++leg) {
            while (frame < legEndFrames[leg]) {
                world.Tick(1.0f / 30.0f);
                ++frame;
                lowest = std::min(lowest, punched.LocalScale().x);
                highest = std::max(highest, punched.LocalScale().x);
            }
            EXPECT_NEAR(punched.LocalScale().x, 1.0f + c.legEnds[leg], 1e-4f) << "end of leg " << leg;
        }
        while (frame < 15) {
            world.Tick(1.0f / 30.0f);
            ++frame;
            lowest = std::min(lowest, punched.LocalScale().x);
        }
        EXPECT_EQ(punched.LocalScale(), Vector3(1.0f));
        EXPECT_NEAR(highest, 1.1f, 1e-5f);
        if (c.elasticity > 0.0f) {
            EXPECT_LT(lowest, 1.0f - 0.07f);
        } else {
            EXPECT_GE(lowest, 1.0f - 1e-6f) << "without elasticity the punch never passes the start";
        }
    }
}

TEST_F(TweenSystem, PunchPositionReturnsExactlyToTheStartLocalPosition) {
    const Vector3 start(3.3f, -1.7f, 0.9f);
    transform.SetLocalPosition(start);
    tweens.PunchPosition(transform, {0, 2, 0}, 0.7f, 6, 0.5f);
    float highest = start.y;
    for (int i = 0; i < 70; ++i) {
        scene.Tick(1.0f / 100.0f);
        highest = std::max(highest, transform.LocalPosition().y);
    }
    EXPECT_NEAR(highest, start.y + 2.0f, 0.05f);
    EXPECT_EQ(transform.LocalPosition(), start);
}

// Rotations seen frame by frame during a shake of the HUD's decorative picture (25 degrees about z).
std::vector<Quaternion> ShakeRotations(uint64_t seed, Quaternion start) {
    // A scene of its own, so the random draws depend on nothing but the seed and two calls can be
    // compared. Sixty ticks of 1/60 s cover the whole second, which makes the last entry the
    // resting rotation.
    engine::Scene world(seed);
    auto& shaken = world.CreateGameObject("picture").transform();
    shaken.SetLocalRotation(start);
    engine::TweenSystem::Of(world).ShakeRotation(shaken, 1.0f, {0, 0, 25}, 3, 90.0f, true);
    std::vector<Quaternion> seen;
    for (int i = 0; i < 60; ++i) {
        world.Tick(1.0f / 60.0f);
        seen.push_back(shaken.LocalRotation());
    }
    return seen;
}

TEST_F(TweenSystem, ShakeRotationEndsExactlyAtItsStartAndRepeatsFromTheSeed) {
    const Quaternion start = engine::QuaternionFromEuler({10, 20, 30});
    engine::Transform& probe = scene.CreateGameObject("probe").transform();
    probe.SetLocalRotation(start);
    // Read back from a Transform, so that the exact comparisons below use the rotation as a
    // Transform holds it, not as the Euler conversion returned it.
    const Quaternion stored = probe.LocalRotation();

    const std::vector<Quaternion> first = ShakeRotations(11, stored);
    const std::vector<Quaternion> again = ShakeRotations(11, stored);
    const std::vector<Quaternion> otherSeed = ShakeRotations(12, stored);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherSeed);
    EXPECT_EQ(first.back(), stored);
    EXPECT_EQ(otherSeed.back(), stored);

    float largest = 0.0f;
    for (const Quaternion& q : first) {
        largest = std::max(largest, engine::Angle(stored, q));
        // Only the z strength is set, so the turn stays about the local z axis.
        const Quaternion delta = glm::inverse(stored) * q;
        EXPECT_NEAR(delta.x, 0.0f, 1e-3f);
        EXPECT_NEAR(delta.y, 0.0f, 1e-3f);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, 25.0f + 1e-3f);
}

// Largest |offset| on y in each tenth of a one-second shake of strength 2 on y, ten swings.
std::vector<float> ShakeSwingsPerTenth(bool fadeOut, float randomness) {
    engine::Scene world(5);
    auto& owner = world.CreateGameObject("shaken");
    Vector3 value(5.0f);
    engine::TweenSystem::Of(world).Shake(
        owner, [&] { return value; }, [&](Vector3 v) { value = v; }, 1.0f, Vector3(0, 2, 0), 10, randomness, fadeOut);
    std::vector<float> peaks(10, 0.0f);
    for (int i = 0; i < 100; ++i) {
        world.Tick(0.01f);
        EXPECT_EQ(value.x, 5.0f) << "only the axes the strength names move";
        EXPECT_EQ(value.z, 5.0f);
        EXPECT_LE(std::abs(value.y - 5.0f), 2.0f + 1e-4f);
        // Ten ticks of 0.01 s make a tenth: ticks 0 to 9 go to peaks[0], ticks 90 to 99 to
        // peaks[9].
        float& peak = peaks[static_cast<size_t>(std::min(i / 10, 9))];
        peak = std::max(peak, std::abs(value.y - 5.0f));
    }
    EXPECT_EQ(value, Vector3(5.0f));
    return peaks;
}

TEST_F(TweenSystem, ShakeKeepsItsStrengthWithoutFadeOutAndDiesDownWithIt) {
    // Without randomness every swing but the return reaches the full strength.
    const std::vector<float> steady = ShakeSwingsPerTenth(false, 0.0f);
    for (size_t i = 0; i + 1 < steady.size(); ++i)
        EXPECT_NEAR(steady[i], 2.0f, 1e-3f) << "tenth " << i;

    // With randomness the (single-axis) swings vary but keep to the strength; fading, they die down.
    const std::vector<float> random = ShakeSwingsPerTenth(false, 90.0f);
    // The last tenth is left out here too, because it holds the return to the start. A peak above
    // half the strength shows that randomness does not flatten the shake; the upper limit is
    // checked on each tick inside the helper.
    EXPECT_GT(*std::max_element(random.begin(), random.end() - 1), 1.0f);

    const std::vector<float> fading = ShakeSwingsPerTenth(true, 0.0f);
    EXPECT_GT(fading[0], 1.5f);
    EXPECT_LT(fading[8], 0.8f);
    EXPECT_LT(fading[8], fading[4]);
    EXPECT_LT(fading[4], fading[0]);
}

TEST_F(TweenSystem, ShakeWithoutRandomnessSwingsStraightBackAndForth) {
    Vector2 value(0.0f);
    std::vector<Vector2> legEnds;
    // Shake works on Vector3, so the getter adds a zero z and the setter drops it again. Ten
    // swings a second over 0.5 s make five legs of ten ticks, which is why the value is kept after
    // each tenth tick.
    tweens.Shake(
        object, [&] { return Vector3(value, 0.0f); }, [&](Vector3 v) { value = Vector2(v); }, 0.5f, Vector3(3, 4, 0),
        10, 0.0f, false);
    for (int i = 0; i < 50; ++i) {
        scene.Tick(0.01f);
        if ((i + 1) % 10 == 0) legEnds.push_back(value);
    }
    ASSERT_EQ(legEnds.size(), 5u);
    // Stops two short, so the pairs are legs 0-1, 1-2 and 2-3. The fifth leg returns to zero and
    // mirrors nothing. Mirrored means, for example, that (3, 4) is followed by (-3, -4).
    for (size_t i = 0; i + 2 < legEnds.size(); ++i) {
        EXPECT_NEAR(legEnds[i + 1].x, -legEnds[i].x, 1e-4f) << "leg " << i;
        EXPECT_NEAR(legEnds[i + 1].y, -legEnds[i].y, 1e-4f) << "leg " << i;
    }
    EXPECT_EQ(legEnds.back(), Vector2(0.0f));
}

TEST_F(TweenSystem, KillStopsWhereItIsOrJumpsToTheEnd) {
    // expectedX counts only when complete is true. Otherwise the object must stay where it was at
    // the kill, which depends on the frames played before it.
    struct Case {
        bool complete;
        float expectedX;
        int expectedCallbacks;
    };
    const Case cases[] = {{false, 0.0f, 0}, {true, 10.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "complete " << c.complete);
        for (const int framesBefore : {0, 2}) {
            engine::Scene world;
            auto& moved = world.CreateGameObject("moved").transform();
            int callbacks = 0;
            engine::Tween tween =
                engine::TweenSystem::Of(world).Move(moved, {10, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
            for (int i = 0; i < framesBefore; ++i)
                world.Tick(0.1f);
            const float before = moved.Position().x;
            tween.Kill(c.complete);
            EXPECT_FALSE(tween.IsActive());
            EXPECT_EQ(moved.Position().x, c.complete ? c.expectedX : before);
            // Twenty ticks of 0.1 s run well past the 1 s duration, so a tween that had only been
            // cut off from its handle would still move the object here.
            for (int i = 0; i < 20; ++i)
                world.Tick(0.1f);
            EXPECT_EQ(moved.Position().x, c.complete ? c.expectedX : before);
            tween.Kill(true);
            EXPECT_EQ(callbacks, c.expectedCallbacks);
        }
    }
}

TEST_F(TweenSystem, HandlesOfEndedTweensAndOfAGoneSystemAreInert) {
    engine::Tween ended = tweens.Scale(transform, 2.0f, 0.1f);
    Frames(1, 0.1f);
    // The slot is reused by a new tween; the old handle must not reach it.
    engine::Tween fresh = tweens.Scale(transform, 5.0f, 1.0f);
    // Calls on an ended handle can still be chained but change nothing. If the old handle reached
    // fresh, the Kill(true) below would complete that tween and set off the FAIL.
    ended.SetEase(Ease::Linear).OnComplete([] { FAIL() << "an ended handle must not reach a new tween"; });
    ended.Kill(true);
    EXPECT_FALSE(ended.IsActive());
    EXPECT_FALSE(ended.IsPlaying());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f));

    // Declared outside the block so that it outlives the scene. The setters, Pause and Kill have
    // to cope with that as well as IsActive.
    engine::Tween outlives;
    {
        engine::Scene world;
        auto& moved = world.CreateGameObject("moved").transform();
        outlives = engine::TweenSystem::Of(world).Move(moved, {1, 1, 1}, 1.0f);
        EXPECT_TRUE(outlives.IsActive());
    }
    EXPECT_FALSE(outlives.IsActive());
    outlives.SetDelay(1.0f).OnComplete([] {}).Pause().Kill(true);
    engine::Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenSystem, DestroyedTargetEndsItsTweensSilently) {
    struct Case {
        const char* name;
        bool destroyBeforeLastFrame;
        bool killWithCompleteAfterDestroy;
    };
    const Case cases[] = {
        {"destroyed mid-tween", false, false},
        {"destroyed on the frame it would end", true, false},
        {"killed with complete after the destroy", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene world;
        auto& doomed = world.CreateGameObject("doomed");
        auto& system = engine::TweenSystem::Of(world);
        int callbacks = 0;
        engine::Tween move = system.Move(doomed.transform(), {5, 5, 5}, 0.4f).OnComplete([&] { ++callbacks; });
        engine::Tween punch =
            system.PunchScale(doomed.transform(), Vector3(1.0f), 0.4f).OnComplete([&] { ++callbacks; });
        world.Tick(0.1f);
        // One tick has run; two more make 0.3 s of 0.4, so the next tick would be the one that
        // completes both tweens. The destroy has to win over it.
        if (c.destroyBeforeLastFrame) {
            world.Tick(0.1f);
            world.Tick(0.1f);
        }
        world.Destroy(doomed);
        EXPECT_FALSE(move.IsActive()) << "inactive from the Destroy call on";
        if (c.killWithCompleteAfterDestroy) {
            move.Kill(true);
            // The move was killed through its handle just before, so the punch is the one tween
            // left to count. Although complete is true, neither callback may run.
            EXPECT_EQ(system.KillTweensOf(doomed.transform(), true), 1);
        }
        for (int i = 0; i < 10; ++i)
            world.Tick(0.1f);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(system.ActiveCount(), 0);
    }
}

TEST_F(TweenSystem, InactiveTargetKeepsTweening) {
    int callbacks = 0;
    tweens.Move(transform, {0, -3, 0}, 0.2f).OnComplete([&] { ++callbacks; });
    object.SetActive(false);
    Frames(2, 0.1f);
    EXPECT_EQ(transform.Position(), Vector3(0, -3, 0));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenSystem, CallbackCanChainTweensWhichBeginNextFrame) {
    // The claw's return: the move ends, its callback starts the next step from the exact end value.
    std::vector<std::string> journal;
    // The first move takes frames 1 and 2. The second is created while the pass of frame 2 is
    // running, advances first in frame 3 and ends in frame 4; if the running pass picked it up at
    // once, it would end in frame 3.
    tweens.Move(transform, {1, 0, 0}, 0.2f).OnComplete([&] {
        journal.push_back("first done at frame " + std::to_string(scene.time.frameCount));
        EXPECT_EQ(transform.Position(), Vector3(1, 0, 0));
        tweens.Move(transform, {1, 2, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
            journal.push_back("second done at frame " + std::to_string(scene.time.frameCount));
        });
        EXPECT_EQ(transform.Position(), Vector3(1, 0, 0)) << "a tween started in the pass waits for next frame";
    });
    Frames(3, 0.1f);
    EXPECT_NEAR(transform.Position().y, 1.0f, 1e-5f);
    Frames(3, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first done at frame 2", "second done at frame 4"}));
    EXPECT_EQ(transform.Position(), Vector3(1, 2, 0));
}

TEST_F(TweenSystem, CallbackCanKillOtherTweensDuringThePass) {
    auto& other = scene.CreateGameObject("other").transform();
    auto& third = scene.CreateGameObject("third").transform();
    std::vector<std::string> journal;
    engine::Tween earlier =
        tweens.Move(other, {9, 9, 9}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("earlier"); });
    // Both handles exist before the trigger so that its callback can capture them, but they are
    // filled in after it. That order matters, because tweens run in the order of their creation:
    // earlier, trigger, later, jumped.
    engine::Tween later;
    engine::Tween jumped;
    tweens.Scale(transform, 2.0f, 0.1f).OnComplete([&] {
        journal.push_back("trigger");
        earlier.Kill();
        later.Kill();
        jumped.Kill(true);
    });
    later = tweens.Move(third, {4, 4, 4}, 0.1f).OnComplete([&] { journal.push_back("later"); });
    jumped = tweens.Scale(other, 3.0f, 5.0f).OnComplete([&] { journal.push_back("jumped"); });
    Frames(1, 0.1f);
    // Kill(true) calls back at once, inside the trigger's own callback, so "jumped" follows
    // "trigger". The later tween would also have ended in this frame, but adds nothing once
    // killed.
    EXPECT_EQ(journal, (std::vector<std::string>{"trigger", "jumped"}));
    EXPECT_NEAR(other.Position().x, 0.9f, 1e-5f) << "the earlier tween had moved before it was killed";
    EXPECT_EQ(third.Position(), Vector3(0.0f)) << "the later tween was killed before its turn";
    EXPECT_EQ(other.LocalScale(), Vector3(3.0f));
    Frames(20, 0.1f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSystem, LaterTweenWinsOverAnEarlierOneOnTheSameValueEvenInAReusedSlot) {
    engine::Tween first = tweens.Scale(transform, 4.0f, 1.0f);
    engine::Tween second = tweens.Scale(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
    first.Kill();
    tweens.Scale(transform, 0.0f, 1.0f).SetEase(Ease::Linear); // created last, in the freed first slot
    Frames(1, 0.25f);
    // Both run; the later one writes last each frame: it starts from the 1.25 the second one wrote.
    EXPECT_NEAR(transform.LocalScale().x, 1.25f * 0.75f, 1e-5f);
    EXPECT_TRUE(second.IsActive());
    Frames(3, 0.25f);
    EXPECT_EQ(transform.LocalScale(), Vector3(0.0f));
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenSystem, KillTweensOfMatchesExactlyThatTarget) {
    struct Label : engine::Component {
        float alpha = 1.0f;
    };
    // The label sits on the same GameObject as transform but is a target in its own right: killing
    // the tweens of transform leaves its tween running, and asking by object does not find it.
    auto& label = object.AddComponent<Label>();
    auto& other = scene.CreateGameObject("other").transform();
    tweens.Move(transform, {1, 0, 0}, 1.0f);
    tweens.Scale(transform, 3.0f, 1.0f);
    tweens.Move(other, {0, 1, 0}, 1.0f);
    tweens.To(
        label, [&] { return label.alpha; }, [&](float a) { label.alpha = a; }, 0.0f, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(transform));
    EXPECT_EQ(tweens.KillTweensOf(transform, true), 2);
    EXPECT_FALSE(tweens.IsTweening(transform));
    EXPECT_EQ(transform.Position(), Vector3(1, 0, 0));
    EXPECT_EQ(transform.LocalScale(), Vector3(3.0f));
    EXPECT_TRUE(tweens.IsTweening(other));
    EXPECT_TRUE(tweens.IsTweening(label));
    EXPECT_EQ(tweens.KillTweensOf(object), 0) << "the object itself has no tweens of its own";
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSystem, PausedTimeDoesNotCount) {
    engine::Tween tween = tweens.Move(transform, {2, 0, 0}, 0.3f);
    Frames(1, 0.1f);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // One frame has been played. The five paused ticks would be enough to finish the 0.3 s tween
    // if they counted; instead it needs two more after Play.
    const Vector3 held = transform.Position();
    Frames(5, 0.1f);
    EXPECT_EQ(transform.Position(), held);
    tween.Play();
    Frames(1, 0.1f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(transform.Position(), Vector3(2, 0, 0));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenSystem, ThrowingCallbackIsLoggedAndPlayGoesOn) {
    testsupport::CapturedLog log;
    int afterwards = 0;
    tweens.Move(transform, {1, 1, 1}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    // Both tweens end in the same frame and the throwing one comes first, so this callback runs
    // only if an exception is caught per tween and not around the whole pass.
    tweens.Scale(transform, 2.0f, 0.1f).OnComplete([&] { ++afterwards; });
    EXPECT_NO_THROW(Frames(1, 0.1f));
    EXPECT_EQ(log.Count(engine::LogType::Exception, "boom"), 1);
    EXPECT_EQ(afterwards, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSystem, BadArgumentsAssertAndGiveASafeTween) {
    testsupport::CapturedLog log;
    int callbacks = 0;
    tweens.Move(transform, {1, 0, 0}, -1.0f).OnComplete([&] { ++callbacks; });
    engine::Tween noSetter = tweens.To(object, std::function<float()>([] { return 0.0f; }), {}, 1.0f, 1.0f);
    EXPECT_FALSE(noSetter.IsActive());
    engine::Tween begun = tweens.Move(transform, {1, 0, 0}, 1.0f);
    Frames(1, 0.1f);
    begun.SetDelay(5.0f);
    // One assert each for the negative duration, the missing setter and the delay set after the
    // tween had begun.
    EXPECT_EQ(log.Count(engine::LogType::Assert), 3);
    EXPECT_EQ(callbacks, 1) << "a negative duration is taken as zero";
    // With the first tick this makes ten, the full 1 s. An accepted delay of 5 s would keep the
    // tween active.
    Frames(9, 0.1f);
    EXPECT_FALSE(begun.IsActive()) << "the late delay was ignored";
}

// Many tweens whose callbacks start and kill others while slots are being reused.
TEST_F(TweenSystem, CallbacksStartingAndKillingTweensKeepTheSystemConsistent) {
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 8; ++i)
        targets.push_back(&scene.CreateGameObject("t" + std::to_string(i)).transform());
    std::vector<engine::Tween> handles;
    int completed = 0;
    int started = 0;
    constexpr int MaxStarted = 600;
    // Held in a std::function and captured by reference, so that the completion callback inside
    // can call it again. Targets are taken in turn by i % 8, so tweens often share one and compete
    // for its position.
    std::function<void()> startOne = [&] {
        const int i = started++;
        engine::Transform& target = *targets[static_cast<size_t>(i % 8)];
        const float duration = 0.05f * static_cast<float>(1 + scene.random.Range(0, 4));
        handles.push_back(tweens.Move(target, Vector3(static_cast<float>(i)), duration).OnComplete([&] {
            ++completed;
            // Each completion starts two more until the budget is spent, then kills (maybe completing) one.
            for (int k = 0; k < 2 && started < MaxStarted; ++k)
                startOne();
            // Using the draw as an index relies on Range leaving out its upper bound. The victim
            // may have ended long ago, in which case the kill changes nothing; a completing kill
            // of a running one calls its callback inside this one.
            const auto victim = static_cast<size_t>(scene.random.Range(0, static_cast<int32_t>(handles.size())));
            handles[victim].Kill(scene.random.Value() < 0.5f);
        }));
    };
    for (int i = 0; i < 8; ++i)
        startOne();
    // The limit of 400 frames lets a tween that never ends fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 400 && tweens.ActiveCount() > 0; ++frame) {
        scene.Tick(0.05f);
        // The list keeps a handle to every tween started, so the active ones must add up to the
        // system's own count. An old handle that came back to life through a reused slot would
        // make the sum too high.
        const auto active =
            std::count_if(handles.begin(), handles.end(), [](const engine::Tween& h) { return h.IsActive(); });
        ASSERT_EQ(active, tweens.ActiveCount()) << "frame " << frame;
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(started, MaxStarted);
    EXPECT_GT(completed, 100);
    for (const engine::Tween& handle : handles)
        EXPECT_FALSE(handle.IsActive());
}

} // namespace
