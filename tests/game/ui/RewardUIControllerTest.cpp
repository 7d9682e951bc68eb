/*
 * Plays the timed advert offer from its first wait to the payout, with the advert network and the
 * remote configuration driven by hand. OfferRig wires the controller to its widgets and managers;
 * ConfigsArrive then starts the timing, and Play moves time on while counting offers. Clicking the
 * offer opens the panel, and clicking watch there asks for a rewarded advert. The network's
 * callbacks pay the reward, while a missing advert just closes the panel.
 */
#include "game/ui/RewardUIController.h"

#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SettingConnectivity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/RemoteConfigs.h"
#include "game/managers/AdsManager.h"
#include "game/managers/GARemoteConfigs.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/UpgradesCalculator.h"
#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/ScriptedAdNetwork.h"

#include <gtest/gtest.h>

namespace {

using game::CurrencyEnum;

// Exact in binary, so long runs of frames add up without drift. The durations passed to Play are
// multiples of it.
constexpr float Quarter = 0.25f;

/// The progress managers, the advert manager on a hand-driven network, the remote configuration
/// (online, from a service that never answers: its event is raised by hand) and the offer with its
/// widgets.
struct OfferRig : gametest::ProgressFixture {
    // Destroyed before the scene, which belongs to the base class; this is why the destructor has
    // to quit the scene itself.
    testsupport::ScriptedNetwork network;
    engine::SettingConnectivity online{true};
    engine::JsonFileRemoteConfig silent{"remote-config.json", {}};
    engine::GameObject& canvasObject = scene.CreateGameObject("offer canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& offer = scene.CreateGameObject("offer", &canvasObject.transform());
    engine::Button& offerButton = offer.AddComponent<engine::Button>();
    engine::Text& offerAmount = scene.CreateGameObject("amount", &offer.transform()).AddComponent<engine::Text>();
    engine::Image& slider = scene.CreateGameObject("slider", &offer.transform()).AddComponent<engine::Image>();
    engine::GameObject& picture = scene.CreateGameObject("picture", &offer.transform());
    engine::GameObject& panel = scene.CreateGameObject("panel", &canvasObject.transform());
    engine::Text& panelAmount = scene.CreateGameObject("amount", &panel.transform()).AddComponent<engine::Text>();
    engine::Button& watch = scene.CreateGameObject("watch", &panel.transform()).AddComponent<engine::Button>();
    engine::Button& close = scene.CreateGameObject("close", &panel.transform()).AddComponent<engine::Button>();
    engine::Button& close2 = scene.CreateGameObject("close 2", &panel.transform()).AddComponent<engine::Button>();
    game::AdsManager& ads = scene.CreateGameObject("ads").AddComponent<game::AdsManager>();
    game::GARemoteConfigs& configs = scene.CreateGameObject("configs").AddComponent<game::GARemoteConfigs>();
    game::RewardUIController& reward = scene.CreateGameObject("reward").AddComponent<game::RewardUIController>();
    int offersShown = 0;

    OfferRig() {
        // The offer, the panel and the canvas start hidden, so whatever a test sees shown was
        // shown by the controller.
        for (engine::GameObject* object : {&offer, &panel})
            object->SetActive(false);
        canvas.SetEnabled(false);
        ads.SetNetwork(&network, engine::ServiceKeys{});
        configs.SetRemoteConfig(&silent);
        configs.SetConnectivity(&online);
        reward.SetCanvas(&canvas);
        reward.SetRemoteConfigs(&configs);
        reward.SetRewardPanel(&panel, &panelAmount, &watch, &close, &close2);
        reward.SetEnterToRewardPanel(&offer, &offerButton, &offerAmount, &slider, &picture.transform());
        scene.Start();
        // The scripted network reports nothing by itself, so the tests raise its events, beginning
        // with this one once the scene has started.
        network.onSdkInitialized.Invoke();
    }
    // The scene goes first: its advert manager lets go of the network as it is destroyed.
    ~OfferRig() { scene.Quit(); }
    /// Plays `seconds` in quarter-second frames, counting the offers that appear.
    void Play(float seconds) {
        // The small margin keeps a rounding error in the sum from adding a frame: Play(0.5f) is
        // exactly two ticks.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Quarter) {
            // Counts only a change from hidden to shown across one tick, so an offer that stays up
            // for many frames counts once.
            const bool before = reward.IsOfferShown();
            scene.Tick(Quarter);
            if (!before && reward.IsOfferShown()) ++offersShown;
        }
    }
    // The first two numbers are the seconds between offers and the seconds an offer stays; the
    // durations in the tests are built around them.
    void ConfigsArrive() { configs.RemoteConfigsLoaded.Invoke(game::RemoteConfigs(30, 10, 0, 150)); }
};

TEST(RewardUIController, NoOfferBeforeTheTimingsThenOneEvery30SecondsFor10) {
    OfferRig rig;
    // Four times the 30 s wait, so an offer that did not need the configuration would have
    // appeared.
    rig.Play(120.0f);
    EXPECT_EQ(rig.offersShown, 0) << "no offer before the configuration arrives";
    rig.ConfigsArrive();
    // Stops one frame short of 30 s; the next call ends at 30.25 s, so the two checks enclose the
    // moment the offer appears.
    rig.Play(29.75f);
    EXPECT_FALSE(rig.reward.IsOfferShown());
    rig.Play(0.5f);
    ASSERT_TRUE(rig.reward.IsOfferShown());
    // The expected amount comes from the game's own calculator, so the test checks that the offer
    // uses it, not the figure itself.
    const uint64_t amount = game::UpgradesCalculator::GetRewardValue(1, 1);
    EXPECT_EQ(rig.reward.RewardCount(), amount);
    EXPECT_EQ(rig.offerAmount.text, game::CurrencyConverter::CurrencyConvert(amount));
    rig.Play(5.0f);
    EXPECT_GT(rig.slider.FillAmount(), 0.0f) << "the countdown bar shrinks over the 10 s";
    EXPECT_LT(rig.slider.FillAmount(), 1.0f);
    rig.Play(5.0f);
    EXPECT_FALSE(rig.reward.IsOfferShown());
    EXPECT_FALSE(rig.canvas.IsEnabled());
    // The wait starts again when an offer ends: 31 s covers the next 30 s but not a third offer.
    rig.Play(31.0f);
    EXPECT_EQ(rig.offersShown, 2);
}

TEST(RewardUIController, TheRewardIsPaidOnceSavedFirstAtTheAmountOfferedAndOneCycleFollows) {
    OfferRig rig;
    rig.ConfigsArrive();
    rig.Play(30.5f);
    const uint64_t offered = rig.reward.RewardCount();
    ASSERT_TRUE(rig.offerButton.Click());
    EXPECT_TRUE(rig.reward.IsPanelShown());
    EXPECT_FALSE(rig.reward.IsOfferShown());
    EXPECT_EQ(rig.panelAmount.text, game::CurrencyConverter::CurrencyConvert(offered));
    // Longer than a whole wait, so a cycle still running behind the panel would show up in the
    // count.
    rig.Play(40.0f);
    EXPECT_TRUE(rig.reward.IsPanelShown()) << "the panel stays until closed, and no offer meanwhile";
    EXPECT_EQ(rig.offersShown, 1);

    // Upgrades bought while the panel is open do not change what is paid.
    rig.stats.OnTryToPurchaseUpdate(game::ModifiersEnum::Catching_Rods, {});
    // Without this the click finds no advert and closes the panel, as the last test shows.
    rig.network.rewardedReady = true;
    ASSERT_TRUE(rig.watch.Click());
    bool savedBeforeThePanelReacted = false;
    // Runs inside the balance change and notes whether the panel was still open and the store
    // already saved. Each call overwrites the flag, so a further payment after the panel closed
    // would turn it false.
    rig.stats.CurrencyUpdatedAction.Add([&](const game::PlayerStatsData&) {
        savedBeforeThePanelReacted = rig.reward.IsPanelShown() && !rig.store.HasUnsavedChanges();
    });
    // The network says "reward" twice and once more after the game was paused and resumed.
    rig.network.rewarded.onRewardReceived.Invoke();
    rig.network.rewarded.onRewardReceived.Invoke();
    rig.network.rewarded.onHidden.Invoke();
    rig.scene.SetPaused(true);
    rig.scene.SetPaused(false);
    rig.network.rewarded.onRewardReceived.Invoke();
    // The balance started at zero, so equality proves that three reward callbacks paid once.
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), offered);
    EXPECT_TRUE(savedBeforeThePanelReacted);
    EXPECT_FALSE(rig.reward.IsPanelShown());

    rig.Play(30.5f);
    EXPECT_EQ(rig.offersShown, 2) << "exactly one cycle runs after the reward";
    // The purchase made while the panel was open counts from this offer on: the second argument is
    // now 2, not 1.
    EXPECT_EQ(rig.reward.RewardCount(), game::UpgradesCalculator::GetRewardValue(1, 2))
        << "the next offer is worth more";
}

TEST(RewardUIController, AnyAdvertRequestStartsTheWaitOverAndNoAdvertClosesThePanel) {
    OfferRig rig;
    rig.ConfigsArrive();
    rig.Play(20.0f);
    // Requested 20 s into the wait, which starts again from zero: the offer is due at 50 s, not 30
    // s.
    rig.ads.ShowInterstitial(); // as the station would
    rig.Play(20.0f);
    EXPECT_EQ(rig.offersShown, 0) << "40 s in, but only 20 since the advert";
    rig.Play(10.5f);
    EXPECT_EQ(rig.offersShown, 1);

    ASSERT_TRUE(rig.offerButton.Click());
    // The click itself succeeds; with no advert to show, the panel and canvas close and nothing is
    // paid.
    ASSERT_TRUE(rig.watch.Click()); // nothing loaded
    EXPECT_FALSE(rig.reward.IsPanelShown());
    EXPECT_FALSE(rig.canvas.IsEnabled());
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 0u);
}

} // namespace
