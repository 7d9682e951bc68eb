/*
 * Runs an AdsManager inside a real scene against a scripted network that records each request as
 * text and raises its callbacks only when a test invokes them. The rig logs the manager's own
 * actions as strings in one list, so the order of different actions can be compared as well as
 * their number. A test first raises the initialised callback, empties the recorded requests, then
 * raises load, show and reward callbacks by hand while scene ticks move the retry timers. Between
 * them the tests cover start-up per platform, retry waits, show requests and the rule that one
 * shown advert pays at most once.
 */
#include "game/managers/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceSettings.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScriptedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdError;
using testsupport::ScriptedNetwork;
constexpr float Frame = 0.02f;

// Gives each platform and advert kind a different unit id, so a request that mixes up platform or
// kind shows in the recorded text.
engine::ServiceKeys Keys(engine::AdPlatform platform) {
    engine::ServiceKeys keys;
    keys.adSdkKey = "the-key";
    keys.adPlatform = platform;
    keys.adAndroidInterstitialUnitId = "android-int";
    keys.adAndroidRewardedUnitId = "android-rew";
    keys.adIosInterstitialUnitId = "ios-int";
    keys.adIosRewardedUnitId = "ios-rew";
    return keys;
}

// The members depend on their order: the scene must exist before the manager is added to it, and
// the constructor body runs only after all of them are built. The network, keys and listeners are
// in place before the scene starts, because the manager makes its first requests during start-up.
struct AdsRig {
    explicit AdsRig(engine::AdPlatform platform = engine::AdPlatform::Android) {
        ads.SetNetwork(&network, Keys(platform));
        ads.AdsStartedAction.Add([this] { events.push_back("started"); });
        ads.RewardCompletedAction.Add([this] { events.push_back("reward"); });
        ads.RewardNotReadyAction.Add([this] { events.push_back("reward not ready"); });
        ads.IntNotReadyAction.Add([this] { events.push_back("interstitial not ready"); });
        scene.Start();
    }
    // Completes start-up and throws away everything recorded so far (key, initialize, both loads
    // and the options call), so that a test sees only the requests it causes itself.
    void Initialized() {
        network.onSdkInitialized.Invoke();
        network.Take();
    }
    /// Plays frames until the network is asked for something, at most `seconds`; the game time then.
    float UntilCalled(float seconds) {
        // Take the earlier requests first: if any are still recorded the loop ends at once and no
        // time passes.
        for (float t = 0.0f; t < seconds && network.calls.empty(); t += Frame)
            scene.Tick(Frame);
        return scene.time.time;
    }

    ScriptedNetwork network; // outlives the scene, whose manager lets go of it when destroyed
    engine::Scene scene;
    game::AdsManager& ads = scene.CreateGameObject("ads").AddComponent<game::AdsManager>();
    std::vector<std::string> events;
};

TEST(AdsManager, StartsTheServiceAndLoadsBothUnitsOfItsPlatformOnceInitialised) {
    for (const auto platform : {engine::AdPlatform::Android, engine::AdPlatform::Ios}) {
        AdsRig rig(platform);
        EXPECT_EQ(rig.network.Take(), (std::vector<std::string>{"key the-key", "initialize"}));
        testsupport::CapturedLog log;
        rig.network.onSdkInitialized.Invoke();
        const std::string prefix = platform == engine::AdPlatform::Ios ? "ios" : "android";
        EXPECT_EQ(rig.network.Take(), (std::vector<std::string>{"load interstitial " + prefix + "-int",
                                                                "load rewarded " + prefix + "-rew", "options 0"}));
        EXPECT_EQ(log.Count(engine::LogType::Log, "initialised"), 1);
    }
}

// Failure n is followed by a wait of 2^n seconds until the cap: the first waits 2 s, the fifth 32
// s, the sixth 64 s, and the seventh and eighth stay at 64 s.
TEST(AdsManager, FailedLoadsRetryAfterDoublingWaitsUpTo64SecondsAndASuccessStartsOver) {
    AdsRig rig;
    rig.Initialized();
    std::vector<float> waits;
    for (int failure = 0; failure < 8; ++failure) {
        const float failedAt = rig.scene.time.time;
        rig.network.interstitial.onLoadFailed.Invoke(AdError::NoFill);
        EXPECT_EQ(rig.ads.RetryInterstitialAttempt(), failure + 1);
        // The limit lies above the longest wait of 64 s, so a retry that never comes ends the loop
        // and fails the next check instead of hanging.
        const float loadedAt = rig.UntilCalled(100.0f);
        EXPECT_EQ(rig.network.Take(), std::vector<std::string>{"load interstitial android-int"});
        waits.push_back(loadedAt - failedAt);
    }
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(waits[i], expected[i], 1.5f * Frame) << "failure " << i + 1;

    // After a success the count is 0 again, so the next failure waits 2 s rather than another 64
    // s.
    rig.network.interstitial.onLoaded.Invoke();
    EXPECT_EQ(rig.ads.RetryInterstitialAttempt(), 0);
    const float failedAt = rig.scene.time.time;
    rig.network.interstitial.onLoadFailed.Invoke(AdError::NoFill);
    EXPECT_NEAR(rig.UntilCalled(100.0f) - failedAt, 2.0f, 1.5f * Frame);
    EXPECT_EQ(rig.ads.RetryRewardAttempt(), 0) << "each kind counts its own failures";
}

TEST(AdsManager, AShowRequestRaisesNotReadyOrShowsAndThenAlwaysAdvertsStarted) {
    AdsRig rig;
    rig.Initialized();
    rig.ads.ShowInterstitial();
    rig.ads.ShowReward();
    EXPECT_EQ(rig.events,
              (std::vector<std::string>{"interstitial not ready", "started", "reward not ready", "started"}));
    EXPECT_TRUE(rig.network.Take().empty());

    rig.events.clear();
    // The ready flags decide the branch: while they were false no request reached the network, and
    // now each show call passes on one.
    rig.network.interstitialReady = rig.network.rewardedReady = true;
    rig.ads.ShowInterstitial();
    rig.ads.ShowReward();
    EXPECT_EQ(rig.events, (std::vector<std::string>{"started", "started"}));
    EXPECT_EQ(rig.network.Take(),
              (std::vector<std::string>{"show interstitial android-int", "show rewarded android-rew"}));

    // A hidden or failed advert is replaced at once.
    rig.network.interstitial.onHidden.Invoke();
    // The two replacement paths are split between the kinds: the interstitial is hidden, the
    // rewarded advert fails to display, and each leads to a load of its own unit.
    rig.network.rewarded.onDisplayFailed.Invoke(AdError::NotReady);
    EXPECT_EQ(rig.network.Take(),
              (std::vector<std::string>{"load interstitial android-int", "load rewarded android-rew"}));
}

TEST(AdsManager, ARewardedAdvertPaysExactlyOnce) {
    testsupport::CapturedLog log;
    AdsRig rig;
    rig.Initialized();
    rig.network.rewarded.onRewardReceived.Invoke();
    EXPECT_TRUE(rig.events.empty()) << "no advert was shown";

    rig.network.rewardedReady = true;
    rig.ads.ShowReward();
    // Drops the "started" entry that the show call added, leaving the list to hold payments only.
    rig.events.clear();
    // A network that repeats itself, once at once and once after the game was paused and resumed.
    rig.network.rewarded.onRewardReceived.Invoke();
    rig.network.rewarded.onRewardReceived.Invoke();
    rig.network.rewarded.onHidden.Invoke();
    rig.scene.SetPaused(true);
    rig.scene.Tick(Frame);
    rig.scene.SetPaused(false);
    rig.network.rewarded.onRewardReceived.Invoke();
    EXPECT_EQ(rig.events, std::vector<std::string>{"reward"});

    // Showing adds "started" at once, before the display fails, which is why that entry follows
    // the earlier "reward" although nothing more is paid.
    rig.ads.ShowReward();
    rig.network.rewarded.onDisplayFailed.Invoke(AdError::NotReady);
    rig.network.rewarded.onRewardReceived.Invoke();
    EXPECT_EQ(rig.events, (std::vector<std::string>{"reward", "started"}))
        << "an advert that never showed pays nothing";

    rig.ads.ShowReward();
    rig.network.rewarded.onRewardReceived.Invoke();
    EXPECT_EQ(rig.events.back(), "reward") << "the next advert pays again";
}

} // namespace
