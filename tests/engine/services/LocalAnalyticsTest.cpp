#include "engine/services/LocalAnalytics.h"

#include "engine/services/JsonFileRemoteConfig.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingAnalyticsSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LocalAnalytics;
using Lines = std::vector<std::string>;

TEST(LocalAnalytics, EachServiceWritesItsOwnLines) {
    testsupport::CapturedLog log; // the remote file is missing: a note
    testsupport::RecordingAnalyticsSink sink;
    engine::JsonFileRemoteConfig remote("remote-config.json", {});
    int fetched = 0;
    remote.onValuesUpdated.Add([&] { ++fetched; });
    LocalAnalytics services(&sink, &remote);

    services.Initialize();
    remote.Advance(0.1f);
    EXPECT_EQ(fetched, 1) << "starting the design-event service fetches the remote configuration";
    services.NewDesignEvent("Level_up", 3.0f);
    services.LogEvent("Session_start");
    services.LogError("Cast error", "trace");
    services.LogLevelUp("Level opened ", "3");

    const auto* design = sink.Last("design", "Level_up");
    ASSERT_TRUE(design != nullptr && design->parameters.size() == 1u);
    EXPECT_EQ(std::get<double>(design->parameters[0].value), 3.0);
    const auto* standard = sink.Last("standard", "level_up");
    ASSERT_TRUE(standard != nullptr && standard->parameters.size() == 1u);
    EXPECT_EQ(standard->parameters[0].name, "Level opened ");
    EXPECT_EQ(std::get<std::string>(standard->parameters[0].value), "3");

    EXPECT_EQ(sink.Of("design"), (Lines{"initialize", "Level_up"}));
    EXPECT_EQ(sink.Of("events"), (Lines{"Session_start", "error:Cast error"}));
    EXPECT_EQ(sink.Of("standard"), Lines{"level_up"});
}

TEST(LocalAnalytics, CompletionsComeWithTheNextAdvance) {
    testsupport::RecordingAnalyticsSink sink;
    LocalAnalytics services(&sink, nullptr);
    std::vector<std::string> journal;
    services.CheckDependencies([&](engine::DependencyStatus status) {
        journal.push_back("checked " + std::string(engine::DependencyStatusName(status)));
    });
    services.Initialize([&](bool succeeded) { journal.push_back(succeeded ? "social up" : "social down"); });
    services.ActivateApp(); // before the start: nothing to activate yet
    EXPECT_FALSE(services.IsInitialized());
    EXPECT_TRUE(journal.empty());

    services.Advance(0.02f);
    EXPECT_EQ(journal, (Lines{"checked Available", "social up"}));
    EXPECT_TRUE(services.IsInitialized());
    services.ActivateApp();
    EXPECT_EQ(sink.Of("social"), (Lines{"initialize", "activate_app"}));
}

TEST(LocalAnalytics, AttributionConnectsOnlyWithAKeyOfTheRightShapeAndNeverWritesIt) {
    const std::string good = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    for (const std::string& key : {good, std::string("abcdefghijklmnopqrstuvwxyz012345"), std::string()}) {
        SCOPED_TRACE(key);
        testsupport::CapturedLog log;
        testsupport::RecordingAnalyticsSink sink;
        LocalAnalytics services(&sink, nullptr);
        services.Connect(key, engine::AttributionStore::GooglePlay);
        services.SendEvent("App Open");
        const bool shaped = key == good;
        EXPECT_EQ(sink.Of("attribution"), shaped ? (Lines{"connect", "App Open"}) : Lines{});
        EXPECT_EQ(log.Count(engine::LogType::Warning, "API key"), shaped ? 0 : 1);
        for (const auto& message : log.messages)
            EXPECT_TRUE(key.empty() || message.text.find(key) == std::string::npos) << message.text;
    }
}

} // namespace
