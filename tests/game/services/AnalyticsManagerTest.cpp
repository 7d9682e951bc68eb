/*
 * Checks what the analytics manager reports for logins, progress, purchases and logged errors.
 * AnalyticsRig routes the services into one recording sink, and the tests read its lines back by
 * channel. The rig does not start the scene itself, so a test can prepare the store first. Session
 * events need about a second of ticks, while level-ups, purchases and errors arrive at once.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/store/PreferenceStore.h"
#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingAnalyticsSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ModifiersEnum;
using Lines = std::vector<std::string>;

/// The progress managers with the analytics manager on local services writing to a recorder.
struct AnalyticsRig : gametest::ProgressFixture {
    testsupport::RecordingAnalyticsSink sink;
    // The services keep the sink's address, so the sink has to be declared before them and outlive
    // them.
    engine::LocalAnalytics services{&sink, nullptr};
    game::AnalyticsManager& analytics = scene.CreateGameObject("analytics").AddComponent<game::AnalyticsManager>();

    AnalyticsRig() {
        analytics.SetServices(&services, &services, &services);
        analytics.SetStore(&store);
    }
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f)
            scene.Tick(0.1f);
    }
};

TEST(AnalyticsManager, AFirstRunReportsTheFirstLoginThenTheSessionAfterASecondAndLaterRunsOnlyTheSession) {
    // Each run builds a new rig with its own store; this one outlives both and carries the login
    // flag across, as saved preferences would.
    engine::PreferenceStore kept = engine::PreferenceStore::InMemory();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "later run");
        AnalyticsRig rig;
        // The flag must be in the store before Start for the manager to see a returning player.
        if (run == 1) rig.store.SetInt("firstLoginKey", kept.GetInt("firstLoginKey"));
        rig.scene.Start();
        rig.Play(0.9f);
        EXPECT_TRUE(rig.sink.Of("events").empty());
        // Nine ticks of 0.1 s were too few; these two bring the total to 1.1 s and pass the
        // one-second wait.
        rig.Play(0.2f);
        // The parentheses are needed because the macro would otherwise split its arguments at the
        // commas inside the braces.
        EXPECT_EQ(rig.sink.Of("events"), run == 0 ? (Lines{"First_login", "Session_start"}) : Lines{"Session_start"});
        EXPECT_EQ(rig.sink.Of("design"), run == 0 ? (Lines{"initialize", "First_login", "Session_start"})
                                                  : (Lines{"initialize", "Session_start"}));
        EXPECT_EQ(rig.store.GetInt("firstLoginKey"), 1);
        kept.SetInt("firstLoginKey", rig.store.GetInt("firstLoginKey"));
    }
}

// The prefix records the stored type, # for an integer and ~ for a real cut to its whole part, so
// 4 sent as text or as a real does not match "#4".
std::string TextOf(const engine::AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return "#" + std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return "~" + std::to_string(static_cast<int>(*real));
    return "?";
}

std::string ParametersOf(const testsupport::RecordingAnalyticsSink::Line* line) {
    // A missing event becomes readable text in the failure message instead of a null dereference.
    if (line == nullptr) return "(no line)";
    std::string text;
    for (const auto& parameter : line->parameters)
        text += "[" + parameter.name + "=" + TextOf(parameter.value) + "]";
    return text;
}

TEST(AnalyticsManager, ALevelUpAndAPurchaseAreReportedWithTheirParameters) {
    AnalyticsRig rig;
    rig.scene.Start();
    rig.stats.AddExp(10); // the fixture's first goal: level 1
    EXPECT_EQ(ParametersOf(rig.sink.Last("events", "Level_up")), "[Level_up=1]");
    EXPECT_EQ(ParametersOf(rig.sink.Last("standard", "level_up")), "[Level opened =1]");
    EXPECT_EQ(ParametersOf(rig.sink.Last("design", "Level_up")), "[value=~1]");

    // Three purchases raise Speed from level 1 to 4, and the checks below look at the last report.
    for (int i = 0; i < 3; ++i)
        rig.stats.OnTryToPurchaseUpdate(ModifiersEnum::Speed, {});
    EXPECT_EQ(ParametersOf(rig.sink.Last("events", "Update_purchased")),
              "[Modifier_purchased=Speed][Modifier_level=#4]");
    EXPECT_EQ(rig.sink.Of("design").back(), "Update_purchased Speed 4");
}

TEST(AnalyticsManager, ErrorsOfTheLogAreForwardedAndWarningsAreNot) {
    testsupport::CapturedLog log;
    AnalyticsRig rig;
    rig.scene.Start();
    engine::Log::Warning("a warning");
    engine::Log::Info("a note");
    engine::Log::Error("an error");
    engine::Log::Exception("an exception");
    engine::Log::Assert(false, "an assertion");
    // No tick has run since Start, so the session event is not due yet and the list holds errors
    // alone.
    EXPECT_EQ(rig.sink.Of("events"), (Lines{"error:an error", "error:an exception", "error:an assertion"}));

    rig.scene.Destroy(rig.analytics.gameObject());
    // The tick lets the destruction take effect, and 0.1 s is too short for a session event to
    // change the count.
    rig.scene.Tick(0.1f);
    engine::Log::Error("after");
    EXPECT_EQ(rig.sink.Of("events").size(), 3u) << "a destroyed manager forwards nothing";
}

} // namespace
