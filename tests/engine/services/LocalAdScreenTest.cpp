#include "engine/services/LocalAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/TimedServiceSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LocalAdNetwork;

const std::string Interstitial = "00112233445566aa";
const std::string Rewarded = "ffeeddccbbaa9988";
constexpr float Frame = 0.25f;

struct ScreenRig {
    LocalAdNetwork network{Settings(), {Interstitial}, {Rewarded}, 1};
    engine::Scene scene;
    engine::LocalAdScreen& screen = engine::LocalAdScreen::Build(scene, network);
    std::vector<std::string> journal;

    static engine::LocalAdSettings Settings() {
        engine::LocalAdSettings settings;
        settings.initSeconds = 0.0f;
        settings.loadSeconds = 0.0f;
        settings.loadFailShare = 0.0f;
        settings.interstitialSeconds = 2.0f;
        settings.rewardedSeconds = 3.0f;
        return settings;
    }
    ScreenRig() {
        engine::TimedServiceSystem::Of(scene).Add(network);
        network.rewarded.onRewardReceived.Add([this] { journal.push_back("reward"); });
        network.rewarded.onHidden.Add([this] { journal.push_back("hidden"); });
        network.rewarded.onClicked.Add([this] { journal.push_back("clicked"); });
        network.SetSdkKey(std::string(86, 'k'));
        network.InitializeSdk();
        scene.Start();
        scene.Tick(Frame);
        network.LoadInterstitial(Interstitial);
        network.LoadRewardedAd(Rewarded);
        scene.Tick(Frame);
    }
    const engine::Text& Countdown() const {
        return *screen.gameObject().transform().Children()[0]->Children()[1]->gameObject().GetComponent<engine::Text>();
    }
};

TEST(LocalAdScreen, ARewardedAdvertCountsDownAndItsCloseButtonForfeitsTheReward) {
    ScreenRig rig;
    EXPECT_FALSE(rig.screen.IsShown());
    rig.network.ShowRewardedAd(Rewarded);
    rig.scene.Tick(Frame);
    ASSERT_TRUE(rig.screen.IsShown());
    EXPECT_EQ(rig.Countdown().text, "Ends in 3 s");
    EXPECT_TRUE(rig.screen.CloseButton()->gameObject().ActiveSelf());
    rig.scene.Tick(Frame);
    rig.scene.Tick(Frame);
    EXPECT_EQ(rig.Countdown().text, "Ends in 3 s") << "whole seconds, rounded up";
    rig.scene.Tick(Frame);
    rig.scene.Tick(Frame);
    EXPECT_EQ(rig.Countdown().text, "Ends in 2 s");

    ASSERT_TRUE(rig.screen.CloseButton()->Click());
    rig.scene.Tick(Frame);
    EXPECT_FALSE(rig.screen.IsShown());
    EXPECT_EQ(rig.journal, std::vector<std::string>{"hidden"}) << "closed early: no reward";
}

TEST(LocalAdScreen, AnInterstitialHasNoCloseButtonAndEndsByItself) {
    ScreenRig rig;
    rig.network.ShowInterstitial(Interstitial);
    rig.scene.Tick(Frame);
    ASSERT_TRUE(rig.screen.IsShown());
    EXPECT_FALSE(rig.screen.CloseButton()->gameObject().ActiveSelf());
    for (int i = 0; i < 12; ++i)
        rig.scene.Tick(Frame);
    EXPECT_FALSE(rig.screen.IsShown());
}

} // namespace
