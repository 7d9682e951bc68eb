/*
 * Checks what hooks on the log are told and when: the text, the type and a trace, on which thread,
 * and for how long. Each test mutes the log first and unmutes it at the end, so the tests also
 * rely on hooks being called while the log is muted. A hook lives either in a scoped object, whose
 * block closes before the results are compared, or under a token that is removed by hand.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Seen {
    std::string text;
    engine::LogType type;
    bool hasTrace;
};

TEST(Log, HookSeesEveryMessageWithItsTypeAndTracesForSeriousOnes) {
    engine::Log::SetMuted(true);
    std::vector<Seen> seen;
    {
        // The text comes as a view, so it is copied into a string that outlives the call.
        engine::ScopedLogHook hook([&](std::string_view text, std::string_view trace, engine::LogType type) {
            seen.push_back({std::string(text), type, !trace.empty()});
        });
        engine::Log::Info("plain");
        engine::Log::Warning("careful");
        engine::Log::Error("broken");
        EXPECT_TRUE(engine::Log::Assert(true, "not logged"));
        EXPECT_FALSE(engine::Log::Assert(false, "asserted"));
        engine::Log::Exception("thrown");
    }
    // The hook went with its block, so this must not become a sixth entry. The five are info,
    // warning, error, the failed assert and the exception; the assert that held logs nothing.
    engine::Log::Info("after the hook is gone");
    engine::Log::SetMuted(false);

    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].text, "plain");
    EXPECT_EQ(seen[0].type, engine::LogType::Log);
    EXPECT_FALSE(seen[0].hasTrace);
    EXPECT_EQ(seen[1].type, engine::LogType::Warning);
    EXPECT_EQ(seen[2].type, engine::LogType::Error);
    EXPECT_TRUE(seen[2].hasTrace);
    EXPECT_EQ(seen[3].text, "asserted");
    EXPECT_EQ(seen[3].type, engine::LogType::Assert);
    EXPECT_EQ(seen[4].type, engine::LogType::Exception);
}

TEST(Log, HookMayRemoveItselfWhileCalled) {
    engine::Log::SetMuted(true);
    int calls = 0;
    uint64_t token = 0;
    // The token is captured by reference, since its value is known only once AddHook has returned.
    token = engine::Log::AddHook([&](std::string_view, std::string_view, engine::LogType) {
        ++calls;
        engine::Log::RemoveHook(token);
    });
    engine::Log::Info("one");
    engine::Log::Info("two");
    engine::Log::SetMuted(false);
    EXPECT_EQ(calls, 1);
}

// A world played on a thread of its own counts only its own messages; a hook for every thread
// still hears them all.
TEST(Log, AThreadHookHearsOnlyItsOwnThread) {
    engine::Log::SetMuted(true);
    // Atomic, as its hook also runs on the other thread; the plain int is touched on this thread
    // only.
    std::atomic<int> everywhere{0};
    int here = 0;
    {
        engine::ScopedLogHook all([&](std::string_view, std::string_view, engine::LogType) { ++everywhere; });
        engine::ScopedLogHook mine([&](std::string_view, std::string_view, engine::LogType) { ++here; },
                                   engine::LogHookScope::ThisThread);
        std::thread other([] { engine::Log::Info("from another thread"); });
        other.join();
        engine::Log::Info("from this thread");
    }
    engine::Log::SetMuted(false);
    EXPECT_EQ(everywhere.load(), 2);
    EXPECT_EQ(here, 1);
}

} // namespace
