/*
 * Plays the shipped world from saved games to check the boats that work for the player: runners
 * that empty the submarine's hold at sea and catchers that fish on their own, along with the
 * advert and the shop that arrivals bring up. The fixtures write upgrade and account levels to the
 * store in their constructors, and a derived fixture overwrites the keys of its base. Each test
 * then places the submarine with Teleport, lets simulated time pass with Play or PlayUntil, and
 * reads the outcome from balances, pools and counters. The submarine is mostly parked in quiet
 * water, so that what changes is the boats' doing.
 */
#include "tests/e2e/WorldFixture.h"

#include "engine/nav/NavMeshSystem.h"
#include "engine/render/Animator.h"
#include "game/controllers/BaseStationController.h"
#include "game/controllers/SubStationController.h"
#include "game/enums/ModifiersEnum.h"
#include "game/managers/CargoPoolManager.h"
#include "game/managers/SubSubmarinesPoolManager.h"
#include "game/models/CargoModel.h"
#include "game/models/SubSubmarineModel.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/utils/UpgradeLevelCaps.h"
#include "tests/support/CapturedLog.h"

#include <map>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;
using teste2e::WorldFixture;

/// Upgrade levels of a saved game, every kind at 1 but those given.
std::string SavedModifiers(const std::map<ModifiersEnum, int>& levels) {
    std::string text;
    // Levels are stored by position, each followed by a comma, the last one too. With only kind 2
    // given as 3, the text begins "1,1,3,1,".
    for (int kind = 0; kind < 30; ++kind) {
        const auto it = levels.find(static_cast<ModifiersEnum>(kind));
        text += std::to_string(it == levels.end() ? 1 : it->second) + ",";
    }
    return text;
}

// Loading takes half a second and its share of failures is zero, so whether an advert is ready
// depends on elapsed time alone and not on chance.
game::HeadlessServices QuickAdverts() {
    game::HeadlessServices outside;
    outside.settings.online = false; // the built-in timings: no start delay, 150 s between interstitials
    outside.settings.adNetwork.initSeconds = 0.0f;
    outside.settings.adNetwork.loadSeconds = 0.5f;
    outside.settings.adNetwork.loadFailShare = 0.0f;
    outside.settings.adNetwork.interstitialSeconds = 2.0f;
    return outside;
}

/// The shipped world on a saved game with two runners (Delivers level 3) of capacity 5.
class RunnerWorld : public WorldFixture {
protected:
    RunnerWorld() : WorldFixture(QuickAdverts()) {
        // In these tests Delivers level 3 means two runners and Delivers_Capacity level 2 means
        // room for 5, so the expected numbers below change with these levels.
        store.SetString("MODIFIERS_KEY",
                        SavedModifiers({{ModifiersEnum::Delivers, 3}, {ModifiersEnum::Delivers_Capacity, 2}}));
    }

    void Load(int32_t weight, int32_t soft) {
        // Puts one entry straight into the hold without a catch, so a test chooses the exact
        // weight and Soft reward.
        world.cargo->AddCargo({game::AreaObjectEnum::Tuna, 1, weight, {{CurrencyEnum::Soft, soft}}});
    }
};

TEST_F(RunnerWorld, ARunnerFetchesCargoFromASubmarineFarFromTheStationAndCreditsIt) {
    Play(0.5f);
    ASSERT_EQ(world.runners->Pool().GetLength(), 2) << "the saved Delivers level launched both at the start";
    EXPECT_EQ(world.station->MaxDeliverCargo(), 5);
    EXPECT_EQ(world.station->CurrentDelivers().size(), 2u) << "both wait at the station";

    Teleport(QuietWater); // some 40 units out
    Play(0.5f);
    const uint64_t softBefore = Balance(CurrencyEnum::Soft);
    Load(2, 7);
    Load(2, 11);
    Load(4, 13); // too heavy for what is left of one runner's room
    // The hold starts at 2 + 2 + 4 = 8, so the first drop below 8 marks the first runner's pickup.
    // It takes 2 + 2, since another 4 would make 8 against its room of 5, and leaves 4.
    const bool fetched = PlayUntil([&] { return world.cargo->GetCurrentCargo() < 8; }, 20.0f);
    ASSERT_TRUE(fetched) << "a runner reached the submarine";
    EXPECT_EQ(world.cargo->GetCurrentCargo(), 4) << "it took what fits in 5 units: the two light catches";
    // The light catches bring 7 + 11 = 18, and the heavy one later makes it 31. The test is for
    // equality, so the two loads have to be credited at different moments: a single jump to 31
    // would miss this step.
    EXPECT_TRUE(PlayUntil([&] { return Balance(CurrencyEnum::Soft) == softBefore + 18; }, 20.0f))
        << "and brought their Soft home";
    EXPECT_TRUE(PlayUntil([&] { return Balance(CurrencyEnum::Soft) == softBefore + 31; }, 20.0f))
        << "the second runner, sent as soon as the first had taken its part, fetched the rest";
    EXPECT_EQ(world.cargo->GetCurrentCargo(), 0);
}

TEST_F(RunnerWorld, AnInterstitialShowsOnArrivalOnlyOnceTheReloadTimeHasPassed) {
    engine::LocalAdNetwork& network = services.Ads();
    // Going away first makes the return a new arrival rather than a longer stay at the station.
    const auto visit = [&] {
        Teleport({0.0f, 0.0f, 40.0f});
        Play(0.2f);
        Teleport(world.stationPosition);
        Play(0.2f);
    };
    Play(5.0f);
    ASSERT_TRUE(network.IsInterstitialReady(services.Settings().keys.adAndroidInterstitialUnitId));
    visit();
    EXPECT_EQ(network.InterstitialsShown(), 0) << "150 s have not passed since the timings arrived";

    // Plays up to the 150 s mark of the scene's clock instead of a further 150 s, since the first
    // 5 s and the first visit already count towards it.
    Play(150.0f - scene.time.time);
    visit();
    EXPECT_EQ(network.InterstitialsShown(), 1);
    // The advert lasts 2 s, so it is over before the next visit and cannot itself be what holds
    // back a second one.
    Play(3.0f);
    visit();
    EXPECT_EQ(network.InterstitialsShown(), 1) << "the timer restarted with the request";
    // Only about 3.6 s of play lie between the request and this check, so a value above 150 would
    // mean that the timer went on without a restart.
    EXPECT_LT(world.station->CurrentTime(), 10.0f);
}

/// The shipped world on a saved game with one catcher boat (Catchers level 2), far enough on for
/// the first wall to be open: the catcher station stands behind it.
class CatcherWorld : public WorldFixture {
protected:
    CatcherWorld() : WorldFixture(QuickAdverts()) {
        store.SetString("MODIFIERS_KEY", SavedModifiers({{ModifiersEnum::Catchers, 2}}));
        // The level comes from the loaded content, which the base class has ready by now, so the
        // fixture keeps up with changes to the first wall.
        store.SetInt("ACCOUNT_LEVEL_KEY", FirstWallLevel());
    }

    int32_t FirstWallLevel() const { return content.world.walls.front().openLevel; }
};

TEST_F(CatcherWorld, ACatcherBoatCatchesAFishAndDeliversItsSoftAtTheBaseStation) {
    Teleport(QuietWater);
    std::vector<std::vector<game::FishCurrencyData>> delivered;
    // Each load is copied as it is delivered, because the boat's own catch is expected to be empty
    // by the time the test looks at it.
    world.station->CatcherDeliveredAction.Add(
        [&](const std::vector<game::FishCurrencyData>& catchLoad) { delivered.push_back(catchLoad); });
    Play(0.5f);
    EXPECT_EQ(world.catchers->Pool().GetLength(), 0) << "boats are launched a second after the start";
    // Together with the half second before, this makes 1.5 s, past the launch at one second.
    Play(1.0f);
    ASSERT_EQ(world.catchers->Pool().GetLength(), 1);
    EXPECT_EQ(world.catcherStation->CurrentBots(), 1);
    const game::SubSubmarineModel& boat = *world.catchers->Pool().PoolQueue().front();
    EXPECT_FLOAT_EQ(boat.CatchingSpeed(), 17.7f) << "the first catcher catching speed";

    const uint64_t softBefore = Balance(CurrencyEnum::Soft);
    ASSERT_TRUE(PlayUntil([&] { return !delivered.empty(); }, 240.0f)) << "the boat caught a fish and brought it home";
    ASSERT_EQ(delivered[0].size(), 1u) << "one fish's Soft entry";
    EXPECT_EQ(delivered[0][0].CurrencyType, CurrencyEnum::Soft);
    EXPECT_EQ(Balance(CurrencyEnum::Soft), softBefore + static_cast<uint64_t>(delivered[0][0].Value));
    EXPECT_EQ(world.cargo->GetCurrentCargo(), 0) << "the player's hold had nothing to do with it";
    EXPECT_TRUE(boat.Catch().empty());
}

/// The corners of the rectangle the boat covered over three minutes, the submarine out of every
/// fish's way (no catch, so no level-up opens a wall meanwhile).
struct Reach {
    // Both corners are in the horizontal plane: x is the world's x and y is the world's z.
    engine::Vector2 low;
    engine::Vector2 high;
};

class CatcherReach : public CatcherWorld {
protected:
    Reach Explore() {
        Teleport(QuietWater);
        Play(1.5f);
        const engine::Transform& boat = world.catchers->Pool().PoolQueue().front()->transform();
        const engine::Vector2 start(boat.Position().x, boat.Position().z);
        // Both corners start at the boat's own position. Starting from zero would count the
        // world's origin as visited even if the boat never went there.
        Reach reach{start, start};
        PlayUntil(
            [&] {
                const engine::Vector2 at(boat.Position().x, boat.Position().z);
                reach.low = glm::min(reach.low, at);
                reach.high = glm::max(reach.high, at);
                // The condition is used only to sample the position. It never reports success, so
                // the whole 180 s are played.
                return false;
            },
            180.0f);
        return reach;
    }
};

// The catcher station and the home waters lie in the first two areas; every other area is behind
// a wall.
TEST_F(CatcherReach, ClosedWallsKeepTheBoatInTheOpenSea) {
    const Reach reach = Explore();
    EXPECT_EQ(world.stats->GetStatsData().AccountLevel(), FirstWallLevel()) << "no other wall opened meanwhile";
    const game::AreaContent& home = content.world.areas[0];
    const game::AreaContent& first = content.world.areas[1];
    // The limit is the rectangle around both areas together, with 2 units of slack on each side.
    EXPECT_GE(reach.low.x, std::min(home.min.x, first.min.x) - 2.0f);
    EXPECT_GE(reach.low.y, std::min(home.min.y, first.min.y) - 2.0f);
    EXPECT_LE(reach.high.x, std::max(home.max.x, first.max.x) + 2.0f);
    EXPECT_LE(reach.high.y, std::max(home.max.y, first.max.y) + 2.0f);
}

class OpenSeaReach : public CatcherReach {
protected:
    // The base constructor has already stored the first wall's level, and this later write
    // replaces it. A wall whose level is 1000 or less then counts as reached.
    OpenSeaReach() { store.SetInt("ACCOUNT_LEVEL_KEY", 1000); }
};

TEST_F(OpenSeaReach, OpenWallsLetTheBoatFishBehindThem) {
    const Reach reach = Explore();
    const game::AreaContent& home = content.world.areas[0];
    const game::AreaContent& first = content.world.areas[1];
    // One side beyond the joint rectangle is enough. There is no slack here, unlike in the
    // closed-wall test.
    const bool beyond = reach.low.x < std::min(home.min.x, first.min.x) || reach.low.y < std::min(home.min.y, first.min.y) ||
                        reach.high.x > std::max(home.max.x, first.max.x) || reach.high.y > std::max(home.max.y, first.max.y);
    EXPECT_TRUE(beyond) << "it fished in an area behind a wall";
}

TEST_F(CatcherWorld, ArrivingAtTheCatcherStationOpensTheBoatsShopAndPlaysItsAnimator) {
    ASSERT_NE(world.catcherStation, nullptr);
    const auto* animator = world.catcherStation->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(world.spending.boatsShop->IsOpen());
    Teleport(world.catcherStation->transform().Position());
    Play(0.1f);
    EXPECT_TRUE(world.spending.boatsShop->IsOpen());
    EXPECT_EQ(animator->CurrentState(), "Open");
}

/// A saved game at the highest Catchers and Delivers levels the shop can reach: the largest fleet there is.
class FullFleetWorld : public CatcherWorld {
protected:
    FullFleetWorld() {
        // Replaces the text the base stored, so Catchers has to be given again. Kinds left out,
        // the runners' capacity among them, are back at 1.
        store.SetString("MODIFIERS_KEY", SavedModifiers({{ModifiersEnum::Catchers, Highest(ModifiersEnum::Catchers)},
                                                         {ModifiersEnum::Delivers, Highest(ModifiersEnum::Delivers)}}));
    }

    static int32_t Highest(ModifiersEnum kind) { return game::HighestReachableLevel(kind, 1); }
};

TEST_F(FullFleetWorld, EveryBoatTheShopCanSellMovesInTheCrowd) {
    // The capture begins before any time is played here, so that warnings raised while the fleet
    // is launched are counted too.
    testsupport::CapturedLog log;
    Teleport(QuietWater);
    Play(1.5f);
    const int32_t catchers = world.catchers->Pool().GetLength();
    const int32_t runners = world.runners->Pool().GetLength();
    // Without a large fleet the comparison of counts below would prove little; even two empty
    // pools would pass it.
    EXPECT_GT(catchers, 10);
    EXPECT_GT(runners, 10);
    // One active agent for each boat means that none was left out of the crowd and that nothing
    // else takes up a place in it.
    EXPECT_EQ(engine::NavMeshSystem::Of(scene).ActiveAgentCount(), catchers + runners);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "crowd is full"), 0);
}

} // namespace
