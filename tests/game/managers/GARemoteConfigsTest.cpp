/*
 * Checks when remote settings reach a listener and which values they carry, with and without a
 * connection. A test builds a ConfigRig over an in-memory store, starts the scene and then moves
 * the source and the scene forward together in small steps. The rig's listener turns a delivery
 * into one line of text, so the expectations compare strings. The store belongs to the test and
 * outlives the rig, which lets a second run see the mark left by the first.
 */
#include "game/managers/GARemoteConfigs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/SettingConnectivity.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using game::RemoteConfigs;

// Order is reward delay, reward time, start delay, reload time; "30 10 0 150" is what a listener
// gets when no usable value was supplied.
std::string Text(const RemoteConfigs& c) {
    return std::to_string(c.RewardDelayTime) + " " + std::to_string(c.RewardTime) + " " +
           std::to_string(c.IntStartTime) + " " + std::to_string(c.IntReloadTime);
}

/// Remote configuration from a file in a fresh folder, fetched after 1 s, with the store.
struct ConfigRig {
    // The source keeps the address of connectivity and a path below dir, so both must be declared
    // before it. The listener captures this, so a rig must not be copied or moved.
    ConfigRig(bool online, const std::string& fileText, engine::PreferenceStore& sharedStore)
        : store(sharedStore), connectivity(online), source(dir / "remote-config.json", {}, 1.0f, &connectivity) {
        // Empty text writes no file at all, which stands for a service with nothing to read.
        if (!fileText.empty()) std::ofstream(dir / "remote-config.json") << fileText;
        configs.SetRemoteConfig(&source);
        configs.SetConnectivity(&connectivity);
        configs.SetStore(&store);
        // A listener added at set-up, as the station and the offer do.
        configs.RemoteConfigsLoaded.Add([this](const RemoteConfigs& c) {
            // The frame count is still 0 until the first tick, so the suffix separates a delivery
            // made inside scene.Start() from a later one.
            received.push_back(Text(c) + (scene.time.frameCount == 0 ? " during start" : ""));
        });
    }
    void Start() {
        scene.Start();
        source.Fetch();
    }
    // The source moves first in each step, so an answer that falls due is there before the scene
    // ticks.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            source.Advance(0.1f);
            scene.Tick(0.1f);
        }
    }

    // Members are destroyed in reverse order: the scene goes before the source and connectivity
    // its component points to, and the folder goes last.
    testsupport::TempDir dir;
    engine::PreferenceStore& store;
    engine::SettingConnectivity connectivity;
    engine::JsonFileRemoteConfig source;
    engine::Scene scene;
    game::GARemoteConfigs& configs = scene.CreateGameObject("configs").AddComponent<game::GARemoteConfigs>();
    std::vector<std::string> received;
};

TEST(GARemoteConfigs, OfflineTheDefaultsArriveDuringTheStartAndTheFirstLoadIsMarked) {
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    // The second pass reuses the store, so it starts with FirstLoad already present and must still
    // deliver the same defaults.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "later run");
        testsupport::CapturedLog log;
        ConfigRig rig(false, R"({"RewardDelay": 5})", store);
        rig.Start();
        rig.Play(3.0f);
        EXPECT_EQ(rig.received, std::vector<std::string>{"30 10 0 150 during start"});
        EXPECT_TRUE(store.HasKey("FirstLoad"));
        // The fallback -1 tells a missing key from the stored 0.
        EXPECT_EQ(store.GetInt("FirstLoad", -1), 0);
    }
}

TEST(GARemoteConfigs, OnlineTheServiceValuesArriveAndOnlyTheFirstApplicationKeepsTheStartDelay) {
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    testsupport::CapturedLog log;
    // RewardTime is given as the text "12" to show that a quoted whole number counts as well as a
    // plain one.
    ConfigRig rig(true, R"({"RewardDelay": 45, "RewardTime": "12", "IntStartTime": 60, "IntReload": 90})", store);
    rig.Start();
    rig.Play(0.5f);
    EXPECT_TRUE(rig.received.empty()) << "nothing before the service answers";
    // About 1.5 s have now passed in total, beyond the 1 s the source takes to answer.
    rig.Play(1.0f);
    EXPECT_EQ(rig.received, std::vector<std::string>{"45 12 60 90"});
    EXPECT_TRUE(store.HasKey("FirstLoad"));

    // Load() delivers at once, without a further step; the file still says 60, yet the start delay
    // comes out as 0.
    rig.source.Load(); // the service reports values again
    EXPECT_EQ(rig.received.back(), "45 12 0 90") << "the start delay counts only at the first application";
}

TEST(GARemoteConfigs, AValueThatIsNotAWholeNumberKeepsItsDefaultWithAWarningNamingIt) {
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    testsupport::CapturedLog log;
    // Four ways to fail: a word, a fraction, a number beyond 32 bits and a leading space. Each
    // value falls back on its own, and the delivery still takes place.
    ConfigRig rig(
        true, R"({"RewardDelay": "soon", "RewardTime": 2.5, "IntReload": "99999999999", "IntStartTime": " 7"})", store);
    rig.Start();
    rig.Play(1.5f);
    EXPECT_EQ(rig.received, std::vector<std::string>{"30 10 0 150"});
    EXPECT_EQ(log.Count(engine::LogType::Warning, "RewardDelay = 'soon'"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "RewardTime = '2.5'"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "IntReload = '99999999999'"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "IntStartTime = ' 7'"), 1);
}

TEST(GARemoteConfigs, OnlineWithAServiceThatNeverAnswersNothingIsRaised) {
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    ConfigRig rig(true, "", store);
    rig.scene.Start(); // never fetched
    rig.Play(10.0f);
    EXPECT_TRUE(rig.received.empty());
    // The mark is tied to values being applied, not to the scene having started.
    EXPECT_FALSE(store.HasKey("FirstLoad"));
}

} // namespace
