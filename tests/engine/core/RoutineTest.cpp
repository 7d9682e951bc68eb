/*
 * Plays routines on a host component in a small scene and compares the journal they write with the
 * expected order. Starting a routine runs it at once to its first wait; after that only the
 * scene's Tick resumes it, at the frame, the fixed step, the end of the frame or once enough game
 * time has passed. The tests then end routines in different ways, by return, stop, exception,
 * disabling or destruction, and look at the running count and at who is still resumed.
 */
#include "engine/core/Scene.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

struct Host : engine::Component {
    Journal journal;
    engine::WaitForSeconds second{1.0f};

    engine::Routine Ticker() {
        journal.push_back("begin");
        for (int i = 0; i < 3; ++i) {
            co_await second; // one wait object, awaited again and again
            // Time is written in hundredths and rounded, so a sum of 0.1 steps that is slightly
            // off one second still prints as 100.
            journal.push_back("tick@" + std::to_string(static_cast<int>(time().time * 100 + 0.5f)));
        }
    }
    engine::Routine Frames() {
        co_await engine::NextFrame{};
        journal.push_back("frame " + std::to_string(time().frameCount));
        co_await engine::WaitForEndOfFrame{};
        journal.push_back("end of frame " + std::to_string(time().frameCount));
        co_await engine::WaitForFixedUpdate{};
        journal.push_back("fixed step " + std::to_string(time().fixedStepCount));
    }
    engine::Routine Forever() {
        for (;;) {
            journal.push_back("forever");
            co_await engine::NextFrame{};
        }
    }
    engine::Coroutine selfId;
    // The first wait is needed: the test stores selfId only after StartCoroutine has returned.
    // Stopping does not cut the body off at the call; it runs on to the next wait and is not
    // resumed from there.
    engine::Routine StopsItself() {
        co_await engine::NextFrame{};
        journal.push_back("before");
        StopCoroutine(selfId);
        co_await engine::NextFrame{};
        journal.push_back("after (must not run)");
    }
    engine::Routine Parent() {
        journal.push_back("parent");
        StartCoroutine(Child());
        journal.push_back("parent after child started");
        // Without this the function would hold no coroutine keyword and would not be a coroutine
        // at all.
        co_return;
    }
    engine::Routine Child() {
        journal.push_back("child");
        co_await engine::NextFrame{};
        journal.push_back("child resumed");
    }
    // Waits a frame first, so the exception comes out of a resume within Tick and not out of
    // StartCoroutine.
    engine::Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine failure");
    }
};

// The scene must stay declared before the host, which is made from it while the members are set
// up.
struct RoutineFixture : testing::Test {
    engine::Scene scene;
    Host& host = scene.CreateGameObject("host").AddComponent<Host>();
    RoutineFixture() { scene.Start(); }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) scene.Tick(dt);
    }
};

TEST_F(RoutineFixture, RunsAtOnceToFirstWaitThenResumesOnGameTime) {
    host.StartCoroutine(host.Ticker());
    EXPECT_EQ(host.journal, (Journal{"begin"}));
    // Nine frames of 0.1 make 0.9 seconds, short of the first wait; the tenth reaches it. The 25
    // after that go to 3.5 seconds, enough for the ticks at 2 and 3 and for the routine to end.
    Frames(9);
    EXPECT_EQ(host.journal.size(), 1u);
    Frames(1);
    Frames(25);
    EXPECT_EQ(host.journal, (Journal{"begin", "tick@100", "tick@200", "tick@300"}));
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, WaitsForFrameEndOfFrameAndFixedStep) {
    scene.onDraw = [&] { host.journal.push_back("draw"); };
    host.StartCoroutine(host.Frames());
    Frames(1, 0.01f); // frame 1 has no fixed step
    Frames(2, 0.01f); // frame 2 runs fixed step 1
    // Drawing comes before the end of a frame but after its fixed steps, so step 1 stands before
    // the second draw.
    EXPECT_EQ(host.journal, (Journal{"frame 1", "draw", "end of frame 1", "fixed step 1", "draw", "draw"}));
}

TEST_F(RoutineFixture, StopEndsOneRoutineAndStopAllEndsTheRest) {
    const engine::Coroutine forever = host.StartCoroutine(host.Forever());
    host.StartCoroutine(host.Ticker());
    Frames(1);
    host.StopCoroutine(forever);
    Frames(1);
    // Once at the start and once in the first frame; the frame after the stop adds none.
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "forever"), 2);
    host.StopAllCoroutines();
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, RoutineMayStopItself) {
    host.selfId = host.StartCoroutine(host.StopsItself());
    Frames(3);
    EXPECT_EQ(host.journal, (Journal{"before"}));
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, DisablingOrDeactivatingEndsAllRoutines) {
    host.StartCoroutine(host.Forever());
    host.SetEnabled(false);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
    // Enabled again so that deactivating the object has a running routine of its own to end.
    host.SetEnabled(true);
    host.StartCoroutine(host.Forever());
    host.gameObject().SetActive(false);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
    testsupport::CapturedLog log;
    // The component itself is enabled here; the inactive object alone makes the start fail, with
    // an empty handle and a warning.
    EXPECT_FALSE(host.StartCoroutine(host.Forever()));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "inactive"), 1);
}

TEST_F(RoutineFixture, DestroyingTheObjectEndsItsRoutines) {
    host.StartCoroutine(host.Forever());
    scene.Destroy(host.gameObject());
    Frames(1);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, RoutineStartingARoutine) {
    host.StartCoroutine(host.Parent());
    EXPECT_EQ(host.journal, (Journal{"parent", "child", "parent after child started"}));
    // The parent has already ended, yet its child goes on, being a routine of its own.
    Frames(1);
    EXPECT_EQ(host.journal.back(), "child resumed");
}

TEST_F(RoutineFixture, ExceptionInARoutineIsLoggedAndEndsIt) {
    testsupport::CapturedLog log;
    host.StartCoroutine(host.Throws());
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogType::Exception, "routine failure"), 1);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, RoutinesEndingInEveryWayLeaveTheOthersWaitingForTheSamePointResumed) {
    testsupport::CapturedLog log;
    // The routines that end are started before and between the lasting ones, so an entry skipped
    // as the list closes up would show in the count.
    host.selfId = host.StartCoroutine(host.StopsItself());
    const engine::Coroutine stopped = host.StartCoroutine(host.Forever());
    host.StartCoroutine(host.Throws());
    host.StartCoroutine(host.Forever());
    Frames(1); // one stops itself, one throws
    host.StopCoroutine(stopped);
    Frames(2);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "forever"), 6) << "2 at the start, 2, then 1 and 1";
    EXPECT_EQ(scene.routines().RunningCount(), 1u);
    // Every resume point still runs for a routine that comes later.
    host.journal.clear();
    host.StartCoroutine(host.Frames());
    Frames(2, 0.02f); // one fixed step in the second
    // The number is read from the scene, as the longer frames before have already run fixed steps.
    const std::string step = "fixed step " + std::to_string(scene.time.fixedStepCount);
    EXPECT_EQ(host.journal, (Journal{"forever", "frame 4", "end of frame 4", step, "forever"}));
}

// Ended routines leave the list and those after them move up; disabling a component must still end exactly its own.
TEST_F(RoutineFixture, DisablingAComponentEndsItsRoutinesAfterOthersBeforeThemEnded) {
    Host& other = scene.CreateGameObject("other").AddComponent<Host>();
    host.StartCoroutine(host.Parent()); // ends at once, its child a frame later
    other.StartCoroutine(other.Forever());
    host.StartCoroutine(host.Forever());
    // The child, first in the list, ends in the first of these frames, so the two lasting routines
    // have moved up by the time one component is disabled.
    Frames(2);
    other.SetEnabled(false);
    other.journal.clear();
    host.journal.clear();
    Frames(2);
    EXPECT_TRUE(other.journal.empty());
    EXPECT_EQ(host.journal, (Journal{"forever", "forever"}));
}

} // namespace
