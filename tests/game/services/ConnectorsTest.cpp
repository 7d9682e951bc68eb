/*
 * Tests the components that connect game objects to the attribution, social and standard-event
 * services. A rig runs them against local services that write into a recording sink, and the tests
 * compare the ordered lines held there for one channel. A component gets its service before it is
 * set up, because that is when it first uses it. What the services complete later shows only after
 * Play has advanced them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/StandardEventService.h"
#include "game/services/AttributionConnector.h"
#include "game/services/SocialConnector.h"
#include "game/services/StandardAnalyticsProvider.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingAnalyticsSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string ApiKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Members are built in this order: services takes the address of sink, and object is created in
// scene, so each must stay below what it uses.
struct ConnectorRig {
    testsupport::RecordingAnalyticsSink sink;
    engine::LocalAnalytics services{&sink, nullptr};
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("connectors");

    // One step of 0.1 s for both. The services go first, so what they complete is already there
    // when the scene ticks.
    void Play() {
        services.Advance(0.1f);
        scene.Tick(0.1f);
    }
};

TEST(AttributionConnector, ReportsAnOpeningAtSetUpAndAtEachReturnFromAPause) {
    ConnectorRig rig;
    rig.object.AddComponent<game::AttributionConnector>().SetService(&rig.services, ApiKey);
    rig.scene.Start();
    rig.scene.SetPaused(true);
    EXPECT_EQ(rig.sink.Of("attribution"), (Lines{"connect", "App Open"}));
    // The pause itself added nothing; the return repeats the whole pair, connect included.
    rig.scene.SetPaused(false);
    EXPECT_EQ(rig.sink.Of("attribution"), (Lines{"connect", "App Open", "connect", "App Open"}));
}

TEST(SocialConnector, StartsTheServiceThenActivatesTheApplication) {
    ConnectorRig rig;
    rig.object.AddComponent<game::SocialConnector>().SetService(&rig.services);
    rig.scene.Start();
    // Start alone records nothing; both lines come with the Play step that follows.
    EXPECT_TRUE(rig.sink.Of("social").empty());
    rig.Play();
    EXPECT_EQ(rig.sink.Of("social"), (Lines{"initialize", "activate_app"}));

    // A second connector finds the service started and only activates.
    engine::GameObject& again = rig.scene.CreateGameObject("again");
    again.SetActive(false); // set up once shown, with its service set
    again.AddComponent<game::SocialConnector>().SetService(&rig.services);
    // No Play is needed this time: with the service already started, the activation is recorded as
    // soon as the object is switched on.
    again.SetActive(true);
    EXPECT_EQ(rig.sink.Of("social"), (Lines{"initialize", "activate_app", "activate_app"}));
}

/// A standard-event service whose dependency check finds something missing.
class MissingDependencies : public engine::StandardEventService {
public:
    // Answers inside the call, so the provider has its result by the end of Start without a Play
    // step.
    void CheckDependencies(std::function<void(engine::DependencyStatus)> done) override {
        done(engine::DependencyStatus::UnavailableMissing);
    }
    void LogLevelUp(std::string_view, std::string_view) override {}
};

TEST(StandardAnalyticsProvider, KeepsTheApplicationWhenTheDependenciesAreThereAndLogsAnErrorOtherwise) {
    {
        // The block ends this rig before the log capture below begins, so the error count covers
        // the second provider alone.
        ConnectorRig rig;
        auto& provider = rig.object.AddComponent<game::StandardAnalyticsProvider>();
        provider.SetService(&rig.services);
        rig.scene.Start();
        EXPECT_FALSE(provider.HasApp());
        rig.Play();
        EXPECT_TRUE(provider.HasApp());
    }
    testsupport::CapturedLog log;
    ConnectorRig rig;
    MissingDependencies missing;
    auto& provider = rig.object.AddComponent<game::StandardAnalyticsProvider>();
    provider.SetService(&missing);
    rig.scene.Start();
    EXPECT_FALSE(provider.HasApp());
    EXPECT_EQ(log.Count(engine::LogType::Error, "UnavailableMissing"), 1);
}

} // namespace
