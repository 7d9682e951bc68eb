/*
 * Plays the shipped world against made-up outside services and checks what the game does with
 * each. Settings builds the services, a small fixture class hands them to WorldFixture, and the
 * test advances the world with Play or PlayUntil before it reads the store, the balance or a
 * written file. The cases cover being offline, adverts that fail to load, analytics kept on disk
 * and a network that repeats its reward.
 */
#include "tests/e2e/WorldFixture.h"

#include "game/managers/AdsManager.h"
#include "game/managers/GARemoteConfigs.h"
#include "game/ui/RewardUIController.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using game::CurrencyEnum;
using teste2e::WorldFixture;

// Start and load take zero seconds, so measured times hold only the game's own waits. A
// loadFailShare of 1 makes loads fail and 0 lets them succeed.
game::HeadlessServices Settings(bool online, float loadFailShare, std::filesystem::path dataDirectory = {}) {
    game::HeadlessServices outside;
    outside.settings.online = online;
    outside.settings.adNetwork.initSeconds = 0.0f;
    outside.settings.adNetwork.loadSeconds = 0.0f;
    outside.settings.adNetwork.loadFailShare = loadFailShare;
    outside.dataDirectory = std::move(dataDirectory);
    return outside;
}

class OfflineWorld : public WorldFixture {
protected:
    OfflineWorld() : WorldFixture(Settings(false, 0.0f)) {}
};

TEST_F(OfflineWorld, AFirstRunUsesTheBuiltInTimingsAndMarksTheFirstLoad) {
    const game::RemoteConfigs& configs = world.remoteConfigs->Configs();
    EXPECT_EQ(configs.RewardDelayTime, 30);
    EXPECT_EQ(configs.RewardTime, 10);
    EXPECT_EQ(configs.IntStartTime, 0);
    EXPECT_EQ(configs.IntReloadTime, 150);
    EXPECT_TRUE(store.HasKey("FirstLoad"));
    EXPECT_EQ(store.GetInt("FirstLoad", -1), 0);
}

class FailingAdverts : public WorldFixture {
protected:
    FailingAdverts() : WorldFixture(Settings(true, 1.0f)) {}
};

TEST_F(FailingAdverts, AFailedLoadIsTriedAgainAfter2Then4Then8SecondsUpTo64) {
    std::vector<float> failures;
    services.Ads().interstitial.onLoadFailed.Add([&](engine::AdError) { failures.push_back(scene.time.time); });
    // Seven gaps need eight failures, and the gaps add up to 190 s (2 + 4 + 8 + 16 + 32 + 64 +
    // 64), so 260 s leaves room for them all.
    Play(260.0f);
    ASSERT_GE(failures.size(), 8u);
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 2.5f * Frame) << "after failure " << i + 1;
}

/// A data directory of its own, made before the world that writes into it.
struct DataDirectory {
    testsupport::TempDir dataDir;
};

// Bases are built in the order listed, so dataDir exists when its path is passed to WorldFixture,
// and it is destroyed after the world. As a plain member of this class it would not exist yet at
// that point.
class SavedWorld : private DataDirectory, public WorldFixture {
protected:
    SavedWorld() : WorldFixture(Settings(true, 0.0f, dataDir.Path())) {}

    std::filesystem::path Analytics(const std::string& service) const {
        return dataDir.Path() / "analytics" / (service + ".jsonl");
    }
};

TEST_F(SavedWorld, AFirstRunWritesTheFirstLoginThenTheSessionStartToTheAnalyticsFile) {
    Play(1.5f);
    std::ifstream in(Analytics("events"));
    std::vector<std::string> names;
    // Each line of the file is one JSON object, read in the order written, so the comparison
    // checks the order of events as well as their names.
    for (std::string line; std::getline(in, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"First_login", "Session_start"}));
    EXPECT_EQ(store.GetInt("firstLoginKey"), 1);
}

/// A network that says "reward" once more after each rewarded advert hides.
class RepeatingRewards : public WorldFixture {
protected:
    RepeatingRewards() : WorldFixture(Repeating()) {}
    static game::HeadlessServices Repeating() {
        game::HeadlessServices outside = Settings(true, 0.0f);
        outside.settings.adNetwork.repeatRewardCallback = true;
        return outside;
    }
};

TEST_F(RepeatingRewards, TheOfferTakenThroughItsButtonsPaysItsBonusOnce) {
    Teleport(QuietWater); // nothing else earns
    const game::RewardUIController& offer = *world.rewardOffer;
    ASSERT_TRUE(PlayUntil([&] { return offer.IsOfferShown(); }, 40.0f)) << "an offer 30 s after the timings came";
    // The bonus and the balance are taken before the first tap, so later checks measure only what
    // the advert pays.
    const uint64_t bonus = offer.RewardCount();
    const uint64_t before = Balance(CurrencyEnum::Soft);
    ASSERT_TRUE(Tap(*offer.EnterToRewardButton()));
    ASSERT_TRUE(offer.IsPanelShown());
    ASSERT_TRUE(Tap(*offer.WatchAdButton()));
    EXPECT_TRUE(world.ads->IsAdvertOnScreen());
    Play(2.0f);
    EXPECT_EQ(Balance(CurrencyEnum::Soft), before) << "not before the advert has played";
    // Together with the 2 s above this covers the advert and its repeated reward. With a bonus of
    // 50, paying twice would leave the balance 100 higher and fail the check.
    Play(20.0f);
    EXPECT_FALSE(world.ads->IsAdvertOnScreen());
    EXPECT_EQ(Balance(CurrencyEnum::Soft), before + bonus) << "the repeated reward pays nothing more";
    EXPECT_FALSE(offer.IsPanelShown());
}

} // namespace
