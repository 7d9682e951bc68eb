/*
 * Drives the controller of two on-screen messages: a notice for queued gifts, and a banner shown
 * when an advert is not ready. WarningsRig builds both on a canvas, and time passes only when a
 * test ticks the scene, mostly through Play. AddToQueue credits Hard currency as a notice starts,
 * gifts added meanwhile wait and are merged, and the rig records the Hard balance after each
 * currency update in hardCredits. The banner appears when the advert manager has no advert to show
 * and stays until its close button is pressed.
 */
#include "game/ui/TopWarningsUIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/AdsManager.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;

constexpr float Quarter = 0.25f;

/// The progress managers, the advert manager (no network: every advert is not ready) and the
/// notice and banner on a canvas.
struct WarningsRig : gametest::ProgressFixture {
    engine::GameObject& canvasObject = scene.CreateGameObject("canvas");
    engine::GameObject& noticeObject = scene.CreateGameObject("notice", &canvasObject.transform());
    engine::RectTransform& notice = noticeObject.AddComponent<engine::RectTransform>();
    engine::CanvasGroup& noticeOpacity = noticeObject.AddComponent<engine::CanvasGroup>();
    engine::Text& count = scene.CreateGameObject("count", &noticeObject.transform()).AddComponent<engine::Text>();
    engine::GameObject& bannerObject = scene.CreateGameObject("banner", &canvasObject.transform());
    engine::RectTransform& banner = bannerObject.AddComponent<engine::RectTransform>();
    engine::CanvasGroup& bannerOpacity = bannerObject.AddComponent<engine::CanvasGroup>();
    engine::Button& close = scene.CreateGameObject("close", &bannerObject.transform()).AddComponent<engine::Button>();
    game::AdsManager& ads = scene.CreateGameObject("ads").AddComponent<game::AdsManager>();
    game::TopWarningsUIController& warnings = canvasObject.AddComponent<game::TopWarningsUIController>();
    std::vector<uint64_t> hardCredits;

    WarningsRig() {
        canvasObject.AddComponent<engine::Canvas>();
        // A rest position away from 0 and an opacity below 1, so that the slide to x = 0, the
        // return to rest and the reset to full opacity are each visible as a change.
        notice.SetAnchoredPosition({900.0f, -400.0f});
        noticeOpacity.SetAlpha(0.3f);
        noticeObject.SetActive(false);
        bannerObject.SetActive(false);
        warnings.SetWarning(&notice, &noticeOpacity, &count);
        warnings.SetAdsNotReady(&banner, &bannerOpacity, &close);
        scene.Start();
        // Added after scene.Start(), so the list begins with the test's own credits. It stores the
        // balance, not the credit: gifts of 10 and then 20 are recorded as 10 and 30.
        stats.CurrencyUpdatedAction.Add([this](const game::PlayerStatsData& data) {
            hardCredits.push_back(data.CurrencyAmount(CurrencyEnum::Hard));
        });
    }
    // Advances in whole ticks of 0.25 s, so Play(0.5f) is two ticks and a length between ticks is
    // rounded up. The small margin keeps rounding in t from adding a tick at the end.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Quarter)
            scene.Tick(Quarter);
    }
};

TEST(TopWarningsUIController, GiftsQueuedTogetherShowInOneNoticeCreditedAtOnce) {
    WarningsRig rig;
    EXPECT_EQ(rig.noticeOpacity.Alpha(), 1.0f) << "opacities start full";
    rig.warnings.AddToQueue(3, 10);
    EXPECT_EQ(rig.hardCredits, std::vector<uint64_t>{30}) << "one credit of 3 x 10, as the notice starts";
    EXPECT_EQ(rig.count.text, "x30");
    EXPECT_TRUE(rig.noticeObject.ActiveSelf());
    EXPECT_TRUE(rig.warnings.IsInAnimation());

    rig.Play(0.5f);
    EXPECT_EQ(rig.notice.AnchoredPosition().x, 0.0f) << "slid in";
    rig.Play(3.0f);
    EXPECT_FALSE(rig.noticeObject.ActiveSelf()) << "faded out";
    EXPECT_EQ(rig.notice.AnchoredPosition(), engine::Vector2(900.0f, -400.0f)) << "back at rest";
    EXPECT_EQ(rig.noticeOpacity.Alpha(), 1.0f);
    EXPECT_FALSE(rig.warnings.IsInAnimation());
}

TEST(TopWarningsUIController, RewardsDuringANoticeAreMergedIntoTheNextAtTheFirstPollAfterIt) {
    WarningsRig rig;
    rig.warnings.AddToQueue(1, 10);
    rig.Play(1.0f);
    // Two gifts of 10 added apart become a single credit of 20 and one notice reading x20.
    rig.warnings.AddToQueue(1, 10);
    rig.warnings.AddToQueue(1, 10);
    EXPECT_EQ(rig.warnings.Queued(), 2u) << "they wait while the notice plays";
    rig.Play(2.5f); // the first notice ends at 3.5 s
    EXPECT_EQ(rig.hardCredits, std::vector<uint64_t>{10});
    rig.Play(1.0f); // the queue is polled once a second
    EXPECT_EQ(rig.hardCredits, (std::vector<uint64_t>{10, 30}));
    EXPECT_EQ(rig.count.text, "x20");
}

TEST(TopWarningsUIController, NoGiftsStartAndEndTheQueueWithoutANotice) {
    WarningsRig rig;
    rig.warnings.AddToQueue(0, 10);
    rig.Play(2.0f);
    // No currency update at all is expected, not even one that adds 0.
    EXPECT_TRUE(rig.hardCredits.empty());
    EXPECT_FALSE(rig.noticeObject.ActiveSelf());
    rig.warnings.AddToQueue(1, 5);
    EXPECT_EQ(rig.hardCredits, std::vector<uint64_t>{5}) << "a later gift starts a new queue";
}

TEST(TopWarningsUIController, TheNotReadyBannerShowsOnceUntilClosed) {
    WarningsRig rig;
    rig.ads.ShowReward();
    EXPECT_TRUE(rig.bannerObject.ActiveSelf());
    // One tick of 0.25 s lands inside the pulse; the 0.5 s after it is enough for the scale to be
    // back at 1.
    rig.scene.Tick(Quarter);
    EXPECT_NE(rig.banner.transform().LocalScale(), engine::Vector3(1.0f)) << "it pulses";
    rig.Play(0.5f);
    EXPECT_EQ(rig.banner.transform().LocalScale(), engine::Vector3(1.0f));
    rig.ads.ShowInterstitial();
    rig.scene.Tick(Quarter);
    EXPECT_EQ(rig.banner.transform().LocalScale(), engine::Vector3(1.0f)) << "already shown: no second pulse";

    rig.close.Click();
    EXPECT_FALSE(rig.bannerObject.ActiveSelf());
    rig.ads.ShowInterstitial();
    EXPECT_TRUE(rig.bannerObject.ActiveSelf()) << "shown again after closing";
}

} // namespace
