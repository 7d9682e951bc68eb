/*
 * Runs a simulated advert network on a hand-driven clock and checks the callbacks it raises. The
 * path is SetSdkKey, InitializeSdk, load, then show, with Advance supplying the time that
 * starting, loading and showing take. NetworkRig performs the start and turns callbacks into a
 * journal of strings, so a test can compare the order of events as one list. Take empties that
 * journal, which is why tests call it before the part they mean to check.
 */
#include "engine/services/LocalAdNetwork.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdError;
using engine::LocalAdNetwork;
using engine::LocalAdSettings;

const std::string Key(86, 'k');
const std::string Interstitial = "00112233445566aa";
const std::string Rewarded = "ffeeddccbbaa9988";
// A quarter is exact in binary and divides the durations in Quick, so times add up without
// rounding.
constexpr float Step = 0.25f;

/// A started network with every callback written into a journal.
struct NetworkRig {
    // Callbacks are added before InitializeSdk so that the journal catches the start. The lambdas
    // hold this, so a rig must stay where it was built. With Quick the run is 0.75 seconds, one
    // step past the 0.5 that starting takes.
    explicit NetworkRig(LocalAdSettings settings = Quick(), uint64_t seed = 7)
        : network(settings, {Interstitial}, {Rewarded}, seed) {
        Watch(network.interstitial, "interstitial");
        Watch(network.rewarded, "rewarded");
        network.onSdkInitialized.Add([this] { journal.push_back("initialized"); });
        network.SetSdkKey(Key);
        network.InitializeSdk();
        Run(settings.initSeconds + Step);
    }

    static LocalAdSettings Quick() {
        LocalAdSettings settings;
        settings.initSeconds = 0.5f;
        settings.loadSeconds = 1.0f;
        settings.loadFailShare = 0.0f;
        settings.interstitialSeconds = 2.0f;
        settings.rewardedSeconds = 3.0f;
        return settings;
    }

    // kind is captured by value because the string passed in is a temporary that ends with the
    // call.
    void Watch(engine::AdUnitCallbacks& callbacks, const std::string& kind) {
        callbacks.onLoaded.Add([this, kind] { journal.push_back(kind + " loaded"); });
        callbacks.onLoadFailed.Add([this, kind](AdError e) {
            journal.push_back(kind + " load failed " + std::to_string(static_cast<int>(e)));
        });
        callbacks.onDisplayed.Add([this, kind] { journal.push_back(kind + " displayed"); });
        callbacks.onClicked.Add([this, kind] { journal.push_back(kind + " clicked"); });
        callbacks.onHidden.Add([this, kind] { journal.push_back(kind + " hidden"); });
        callbacks.onDisplayFailed.Add([this, kind](AdError e) {
            journal.push_back(kind + " display failed " + std::to_string(static_cast<int>(e)));
        });
        callbacks.onRevenuePaid.Add([this, kind](double) { journal.push_back(kind + " revenue"); });
        callbacks.onRewardReceived.Add([this, kind] { journal.push_back(kind + " reward"); });
    }

    // Rounds up to whole steps: 0.75 takes three, and 0.8 would take four.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += Step)
            network.Advance(Step);
    }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    // Must stay above network: members are destroyed in reverse order, so the journal outlives the
    // callbacks that write to it.
    std::vector<std::string> journal;
    LocalAdNetwork network;
};

TEST(LocalAdNetwork, StartsAfterItsDelayOnlyWithAKeyOfTheRightShape) {
    testsupport::CapturedLog log;
    // One character short, the right length with a wrong character, and empty.
    for (const std::string& key : {std::string(85, 'k'), std::string(86, '!'), std::string()}) {
        LocalAdNetwork network(NetworkRig::Quick(), {Interstitial}, {Rewarded}, 1);
        network.SetSdkKey(key);
        network.InitializeSdk();
        for (int i = 0; i < 10; ++i)
            network.Advance(Step);
        EXPECT_FALSE(network.IsInitialized());
    }
    EXPECT_EQ(log.Count(engine::LogType::Warning, "SDK key"), 3);
    for (const auto& message : log.messages)
        EXPECT_EQ(message.text.find("!!!"), std::string::npos) << "never quoted";

    NetworkRig rig;
    EXPECT_TRUE(rig.network.IsInitialized());
    EXPECT_EQ(rig.Take(), std::vector<std::string>{"initialized"});
}

TEST(LocalAdNetwork, RewardedAdvertGoesThroughItsCallbacksInOrder) {
    NetworkRig rig;
    rig.Take();
    rig.network.LoadRewardedAd(Rewarded);
    // A load takes 1 second: 0.75 falls short of it and the next 0.5 passes it.
    rig.Run(0.75f);
    EXPECT_FALSE(rig.network.IsRewardedAdReady(Rewarded));
    rig.Run(0.5f);
    EXPECT_TRUE(rig.network.IsRewardedAdReady(Rewarded));
    EXPECT_FALSE(rig.network.IsRewardedAdReady(Interstitial)) << "a unit of the other kind";

    rig.network.ShowRewardedAd(Rewarded);
    ASSERT_TRUE(rig.network.Shown().has_value());
    EXPECT_TRUE(rig.network.Shown()->rewarded);
    rig.network.Advance(Step);
    rig.network.ClickShown();
    rig.Run(1.0f);
    // 1.25 seconds have been advanced since the show but 1 is counted: the first step takes
    // nothing from the advert's 3 seconds, which leaves 2.
    EXPECT_FLOAT_EQ(rig.network.Shown()->secondsLeft, 2.0f);
    rig.Run(2.0f);
    EXPECT_FALSE(rig.network.Shown().has_value());
    EXPECT_EQ(rig.Take(), (std::vector<std::string>{"rewarded loaded", "rewarded displayed", "rewarded revenue",
                                                    "rewarded clicked", "rewarded reward", "rewarded hidden"}));
    EXPECT_EQ(rig.network.RewardedShown(), 1);
    EXPECT_FALSE(rig.network.IsRewardedAdReady(Rewarded)) << "a shown advert is used up";
}

TEST(LocalAdNetwork, ClosingEarlyForfeitsTheRewardAndInterstitialsCannotBeClosed) {
    NetworkRig rig;
    rig.network.LoadRewardedAd(Rewarded);
    rig.network.LoadInterstitial(Interstitial);
    rig.Run(1.25f);
    rig.network.ShowInterstitial(Interstitial);
    rig.network.ShowRewardedAd(Rewarded);
    rig.network.Advance(Step);
    EXPECT_FALSE(rig.network.CloseShown());
    rig.Run(2.0f);
    rig.Take();

    // Served without another load: asking while the interstitial was up did not use the advert.
    rig.network.ShowRewardedAd(Rewarded);
    rig.Run(1.0f);
    EXPECT_TRUE(rig.network.CloseShown());
    // Runs well past the 3 seconds to show that no reward arrives late.
    rig.Run(5.0f);
    EXPECT_EQ(rig.Take(), (std::vector<std::string>{"rewarded displayed", "rewarded revenue", "rewarded hidden"}));
}

TEST(LocalAdNetwork, RequestsItCannotServeFailWithTheirReason) {
    struct Case {
        const char* label;
        bool started;
        std::string unit;
        std::string expected;
    };
    // The number is the AdError cast to int: 1 before the start, 2 for a unit it does not serve,
    // and 3 further down for showing with nothing loaded.
    const Case cases[] = {
        {"before the start", false, Rewarded, "rewarded load failed 1"},
        {"a unit it does not serve", true, "0000000000000000", "rewarded load failed 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LocalAdNetwork network(NetworkRig::Quick(), {Interstitial}, {Rewarded}, 1);
        std::vector<std::string> journal;
        network.rewarded.onLoadFailed.Add(
            [&](AdError e) { journal.push_back("rewarded load failed " + std::to_string(static_cast<int>(e))); });
        network.SetSdkKey(Key);
        if (c.started) {
            network.InitializeSdk();
            network.Advance(1.0f);
        }
        // No Advance follows, so the failure has to be reported within the call.
        network.LoadRewardedAd(c.unit);
        EXPECT_EQ(journal, std::vector<std::string>{c.expected});
    }

    NetworkRig rig;
    rig.Take();
    rig.network.ShowInterstitial(Interstitial);
    EXPECT_EQ(rig.Take(), std::vector<std::string>{"interstitial display failed 3"});
}

TEST(LocalAdNetwork, FailsItsShareOfLoadsTheSameWayForTheSameSeed) {
    LocalAdSettings settings = NetworkRig::Quick();
    settings.loadFailShare = 0.5f;
    const auto outcomes = [&](uint64_t seed) {
        NetworkRig rig(settings, seed);
        std::string pattern;
        rig.network.interstitial.onLoaded.Add([&] { pattern += 'L'; });
        rig.network.interstitial.onLoadFailed.Add([&](AdError) { pattern += 'F'; });
        for (int i = 0; i < 40; ++i) {
            rig.network.LoadInterstitial(Interstitial);
            rig.Run(1.25f);
            // A loaded advert is shown to use it up before the next load. The 2.5 seconds let the
            // 2 second interstitial finish, with room for its first step.
            if (rig.network.IsInterstitialReady(Interstitial)) {
                rig.network.ShowInterstitial(Interstitial);
                rig.Run(2.5f);
            }
        }
        return pattern;
    };
    const std::string first = outcomes(3);
    EXPECT_EQ(first, outcomes(3));
    EXPECT_NE(first, outcomes(4));
    // Half of 40 is 20; the accepted range of 9 to 31 leaves room for chance, and the fixed seed
    // keeps the count the same from run to run.
    const auto failures = std::count(first.begin(), first.end(), 'F');
    EXPECT_GT(failures, 8);
    EXPECT_LT(failures, 32);
}

TEST(LocalAdNetwork, ANetworkSetToRepeatSaysRewardAgainAfterHiding) {
    LocalAdSettings settings = NetworkRig::Quick();
    settings.repeatRewardCallback = true;
    NetworkRig rig(settings);
    rig.network.LoadRewardedAd(Rewarded);
    rig.Run(1.25f);
    rig.Take();
    rig.network.ShowRewardedAd(Rewarded);
    // Four seconds cover the first step and the 3 second advert, with 0.75 left for the repeated
    // callback.
    rig.Run(4.0f);
    EXPECT_EQ(rig.Take(), (std::vector<std::string>{"rewarded displayed", "rewarded revenue", "rewarded reward",
                                                    "rewarded hidden", "rewarded reward"}));
}

} // namespace
