/*
 * Drives a base station through real scene frames: the player, runners, a boat or a fish are moved
 * into its trigger volume, and the next physics step reports the visit. A player's visit heals,
 * credits the hold, empties it and may start the decoration's animation and an advert request.
 * Runners wait in the volume until a change of the hold gives them something they can carry, and
 * hand their load over when they come back. The tests count frames exactly, because moving a
 * visitor in or out also costs a frame.
 */
#include "game/controllers/BaseStationController.h"

#include "engine/physics/BoxCollider.h"
#include "game/data/RemoteConfigs.h"
#include "game/managers/AdsManager.h"
#include "game/managers/CargoPoolManager.h"
#include "game/managers/GARemoteConfigs.h"
#include "game/models/CargoModel.h"
#include "game/models/SubSubmarineModel.h"
#include "tests/game/controllers/CatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using gametest::CatchRig;

constexpr float Frame = CatchRig::Frame;

/// The catching rig plus a station box at z = 50 with its decorative object, a pool of runners
/// (standing still: they have no agent) and the remote configuration (offline: the built-in
/// timings at start).
struct StationRig : CatchRig {
    engine::GameObject& stationObject = scene.CreateGameObject("base station");
    game::BaseStationController& station = stationObject.AddComponent<game::BaseStationController>();
    engine::GameObject& anim = scene.CreateGameObject("station decoration");
    engine::ParticleSystem& particles = anim.AddComponent<engine::ParticleSystem>();
    game::CargoPoolManager& runners = scene.CreateGameObject("runners").AddComponent<game::CargoPoolManager>();
    game::GARemoteConfigs& configs = scene.CreateGameObject("configs").AddComponent<game::GARemoteConfigs>();
    game::AdsManager& ads = scene.CreateGameObject("ads").AddComponent<game::AdsManager>();
    std::vector<std::string> journal;
    int interstitialsAsked = 0;

    // The levels go to the base, which writes them to the store; that has to happen before Start
    // below for the station to launch its runners from them.
    explicit StationRig(std::map<game::ModifiersEnum, int> levels = {}) : CatchRig(std::move(levels)) {
        // The collider and the cargo model sit on a child of the runner's root. Tests that move a
        // runner therefore move the parent of the model's transform.
        runners.SetBotTemplate([](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateGameObject("runner");
            engine::GameObject& body = s.CreateGameObject("runner body", &root.transform());
            auto& volume = body.AddComponent<engine::SphereCollider>();
            volume.SetTrigger(true);
            volume.SetRadius(0.5f);
            body.AddComponent<game::CargoModel>();
            return root;
        });
        station.SetCargoPool(&runners);
        station.SetRemoteConfigs(&configs);
        // No advert is ready in this rig, so a request shows up as this event and can be counted.
        ads.IntNotReadyAction.Add([this] { ++interstitialsAsked; });
        stationObject.transform().SetPosition({0.0f, 0.0f, 50.0f});
        auto& box = stationObject.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.size = engine::Vector3(10.0f);
        anim.transform().SetPosition({5.0f, 2.0f, 50.0f});
        anim.transform().SetLocalScale(engine::Vector3(3.0f));
        particles.looping = true;
        station.SetAnimObject(&anim);
        station.SetAnimParticles(&particles);
        station.SetPlayerCargoController(&cargo);
        station.SetFinalHight(20.0f);
        station.SetMovementAnimTime(0.2f); // 10 frames
        station.SetScaleAnimTime(0.1f);    // 5 frames
        // Start comes after all the wiring, since the station already launches the saved runners
        // in it.
        scene.Start();
        // The balance is read while the event runs, so the text shows whether the credit came
        // before or after the delivery was announced.
        cargo.SelfDeliveredAction.Add([this] {
            journal.push_back("delivered, soft " + std::to_string(Balance(CurrencyEnum::Soft)));
        });
    }

    // Puts a record straight into the hold without any catching, so the catch's own rewards are
    // not involved.
    void Load(int32_t weight, std::vector<game::FishCurrencyData> currencies) {
        cargo.AddCargo({game::AreaObjectEnum::Tuna, 1, weight, std::move(currencies)});
    }
    // The move alone reports nothing: the physics step in the tick does. Count this frame when
    // timing an animation, as the rise already begins in it.
    void Enter() {
        player.transform().SetPosition({0.0f, 0.0f, 50.0f});
        scene.Tick(Frame);
    }
    // Takes one frame as well, and is needed before a second Enter, which would otherwise be no
    // new arrival.
    void Leave() {
        player.transform().SetPosition({0.0f, 0.0f, 0.0f});
        scene.Tick(Frame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(Frame);
    }
};

TEST(BaseStationController, PlayerVisitHealsCreditsTheHoldAndEmptiesIt) {
    StationRig rig;
    rig.Load(3, {{CurrencyEnum::Soft, 5}, {CurrencyEnum::Secondary_Small, 2}});
    rig.Load(4, {{CurrencyEnum::Soft, 3}});
    rig.health.TakeDamage(7);
    // Loading and delivering must leave experience alone, so the balance is compared with itself
    // rather than with a fixed number.
    const uint64_t expBefore = rig.Balance(CurrencyEnum::Exp);

    rig.Enter();
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), static_cast<float>(rig.health.MaxHp()));
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 8u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Small), 2u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Exp), expBefore) << "experience was credited at the catch";
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    EXPECT_EQ(rig.journal, std::vector<std::string>{"delivered, soft 8"}) << "credited before the hold is emptied";
    // Comparing just the first four characters leaves the rest of the saved text free to change.
    EXPECT_EQ(rig.store.GetString("CURRENCIES_KEY").substr(0, 4), "0,8,") << "the credit is saved";
}

// Healing does not depend on the cargo, whereas the delivery event, the animation and the
// particles all need a hold with something in it.
TEST(BaseStationController, EmptyHoldOnlyHeals) {
    StationRig rig;
    rig.health.TakeDamage(7);
    rig.Enter();
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), static_cast<float>(rig.health.MaxHp()));
    EXPECT_TRUE(rig.journal.empty()) << "no delivery";
    EXPECT_FALSE(rig.station.IsInAnimation());
    EXPECT_FALSE(rig.particles.IsPlaying());
}

TEST(BaseStationController, DeliveryRaisesTheDecorationThenRegrowsIt) {
    StationRig rig;
    rig.Load(1, {{CurrencyEnum::Soft, 1}});
    rig.Enter();
    EXPECT_TRUE(rig.station.IsInAnimation());
    EXPECT_TRUE(rig.particles.IsPlaying());
    // Enter was frame 1, so this ends in frame 6 of 10, with the decoration somewhere between its
    // own height of 2 and the final 20.
    rig.Frames(5);
    const engine::Vector3 rising = rig.anim.transform().Position();
    EXPECT_GT(rising.y, 2.0f);
    EXPECT_LT(rising.y, 20.0f);
    EXPECT_FLOAT_EQ(rising.x, 5.0f);
    EXPECT_FLOAT_EQ(rising.z, 50.0f);

    rig.Frames(4); // the rise of 0.2 s ends in the tenth frame
    EXPECT_FALSE(rig.particles.IsPlaying());
    EXPECT_EQ(rig.anim.transform().Position(), engine::Vector3(5.0f, 2.0f, 50.0f)) << "back at its height";
    // The decoration is put back while its scale is zero, so the jump down from the top is not
    // seen; the second phase then grows it in place.
    EXPECT_EQ(rig.anim.transform().LocalScale(), engine::Vector3(0.0f));
    EXPECT_TRUE(rig.station.IsInAnimation());

    // Regrowing takes 0.1 s, which is five frames, so the whole animation ends in frame 15 at the
    // original scale of 3, not at 1.
    rig.Frames(5);
    EXPECT_EQ(rig.anim.transform().LocalScale(), engine::Vector3(3.0f));
    EXPECT_FALSE(rig.station.IsInAnimation());
}

TEST(BaseStationController, DeliveryDuringTheAnimationCreditsWithoutRestartingIt) {
    StationRig rig;
    rig.Load(1, {{CurrencyEnum::Soft, 1}});
    rig.Enter(); // frame 1 of the rise
    rig.Leave();
    rig.Load(1, {{CurrencyEnum::Soft, 10}});
    rig.Enter(); // frame 3
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 11u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    // A rise restarted in frame 3 would last until frame 12, and at this point the particles would
    // still play and the scale would still be 3.
    rig.Frames(7); // frame 10: the first rise is over, so none was started again
    EXPECT_EQ(rig.anim.transform().LocalScale(), engine::Vector3(0.0f));
    EXPECT_FALSE(rig.particles.IsPlaying());
}

TEST(BaseStationController, TheSavedDeliversLevelLaunchesItsRunnersAtTheStartWithTheCapacityOfTheMoment) {
    // Level 3 of Delivers gives two runners, one fewer than the level. The runner capacities seen
    // in these tests are 2, 5 and 8 units for levels 1, 2 and 3.
    StationRig rig({{game::ModifiersEnum::Delivers, 3}, {game::ModifiersEnum::Delivers_Capacity, 2}});
    EXPECT_EQ(rig.station.CurrentBots(), 2);
    EXPECT_EQ(rig.station.MaxDeliverCargo(), 5);
    ASSERT_EQ(rig.runners.Pool().GetLength(), 2);
    for (game::CargoModel* runner : rig.runners.Pool().PoolQueue()) {
        EXPECT_EQ(runner->MaxCargo(), 5);
        EXPECT_EQ(runner->transform().Position(), engine::Vector3(0.0f, 0.0f, 50.0f)) << "put at the station";
        EXPECT_FALSE(runner->IsTravelling());
    }
    // The runners were placed at the start, but they join the waiting list only when a physics
    // step reports them inside the volume.
    rig.Frames(1);
    EXPECT_EQ(rig.station.CurrentDelivers().size(), 2u) << "both wait in the station's volume";

    // A capacity bought without a runner: the runners carry more, the station's check stays.
    rig.stats.OnTryToPurchaseUpdate(game::ModifiersEnum::Delivers_Capacity, {});
    EXPECT_EQ(rig.runners.Pool().PoolQueue().front()->MaxCargo(), 8);
    // The station keeps the capacity it took with its last runner purchase. Until the next one, it
    // checks the hold against 5 although the runners already carry 8.
    EXPECT_EQ(rig.station.MaxDeliverCargo(), 5);
    rig.stats.OnTryToPurchaseUpdate(game::ModifiersEnum::Delivers, {});
    EXPECT_EQ(rig.runners.Pool().GetLength(), 3) << "one more runner, none withdrawn";
    EXPECT_EQ(rig.station.MaxDeliverCargo(), 8);
}

TEST(BaseStationController, TheEarliestWaitingRunnerGoesOnceTheHoldCarriesWhatItCanTake) {
    StationRig rig({{game::ModifiersEnum::Delivers, 3}});
    rig.Frames(1);
    game::CargoModel* first = rig.station.CurrentDelivers().at(0);
    game::CargoModel* second = rig.station.CurrentDelivers().at(1);
    // The check runs inside the loading call, so no frame is needed before looking at the runners.
    // A weight of 3 exceeds the limit of 2 and sends nobody.
    rig.Load(3, {{CurrencyEnum::Soft, 1}}); // heavier than a runner's 2 units
    EXPECT_FALSE(first->IsTravelling());
    rig.Load(2, {{CurrencyEnum::Soft, 1}});
    EXPECT_TRUE(first->IsTravelling()) << "the earliest arrival";
    EXPECT_FALSE(second->IsTravelling()) << "one runner per check";

    // The first runner leaves the volume; the next check sends the second.
    first->transform().Parent()->SetPosition({0.0f, 0.0f, 0.0f});
    // The station drops the first runner from its list when the physics step reports the exit,
    // which makes the second one the earliest.
    rig.Frames(1);
    EXPECT_EQ(rig.station.CurrentDelivers(), std::vector<game::CargoModel*>{second});
    rig.Load(1, {{CurrencyEnum::Soft, 1}});
    EXPECT_TRUE(second->IsTravelling());
}

TEST(BaseStationController, AnArrivingRunnerHandsItsLoadOverAndAnEmptyOneWaits) {
    // One runner with 8 units. The hold needs the higher level because the three loads below weigh
    // 3 + 4 + 9 = 16, more than the 14 it has at level 1.
    StationRig rig({{game::ModifiersEnum::Delivers, 2},
                    {game::ModifiersEnum::Delivers_Capacity, 3},
                    {game::ModifiersEnum::Capacity, 5}});
    rig.Frames(1);
    game::CargoModel* runner = rig.station.CurrentDelivers().at(0);
    engine::Transform& root = *runner->transform().Parent();
    std::vector<std::vector<game::FishCurrencyData>> delivered;
    rig.station.RunnerDeliveredAction.Add(
        [&](const std::vector<game::FishCurrencyData>& load) { delivered.push_back(load); });

    // Out at the player: it takes what fits in 8 units, and is called home.
    rig.Load(3, {{CurrencyEnum::Soft, 5}, {CurrencyEnum::Secondary_Small, 2}});
    rig.Load(4, {{CurrencyEnum::Soft, 9}});
    rig.Load(9, {{CurrencyEnum::Soft, 100}}); // more than a runner carries: it stays in the hold
    root.SetPosition({0.0f, 0.0f, 0.0f});
    rig.Frames(1);
    // The runner took 3 + 4 = 7 of its 8 units, so the record of 9 is what remains.
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 9);
    ASSERT_EQ(runner->CurrentDeliver().size(), 2u);
    EXPECT_TRUE(runner->IsTravelling());
    // Touching the hold again on the way keeps the first load rather than replacing it.
    root.SetPosition({0.0f, 0.0f, 20.0f});
    // At z = 20 the runner touches neither the player nor the station, so moving it back counts as
    // a new contact with the hold.
    rig.Frames(1);
    root.SetPosition({0.0f, 0.0f, 0.0f});
    rig.Frames(1);
    EXPECT_EQ(runner->CurrentDeliver().size(), 2u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 9);

    root.SetPosition({0.0f, 0.0f, 50.0f});
    rig.Frames(1);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 14u) << "every currency of the load, with the catch's bonus";
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Small), 2u);
    EXPECT_TRUE(runner->CurrentDeliver().empty());
    EXPECT_FALSE(runner->IsTravelling()) << "it stops at the station and waits: the hold holds nothing it can take";
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(rig.station.CurrentDelivers(), std::vector<game::CargoModel*>{runner});
}

TEST(BaseStationController, AnInterstitialIsAskedForOnArrivalOnlyWhenTheTimingAllows) {
    StationRig rig; // offline: the built-in timings (no start delay) came at the start
    // A quarter is exact in binary, so four of them sum to exactly 1.0f. The exact comparisons and
    // the boundary case below rely on that.
    constexpr float Quarter = 0.25f;
    const auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            rig.scene.Tick(Quarter);
    };
    const auto at = [&](float z) { rig.player.transform().SetPosition({0.0f, 0.0f, z}); };
    // Short timings as well: interstitials 1 s apart, after a start delay of 1 s.
    rig.configs.RemoteConfigsLoaded.Invoke(game::RemoteConfigs(30, 10, 1, 1));
    at(50.0f);
    tick(1);
    EXPECT_EQ(rig.interstitialsAsked, 0) << "no advert before the first start delay has ended";
    EXPECT_TRUE(rig.station.CanShowInts()) << "the built-in timings' delay of 0 s ended in the first frame";
    at(0.0f);
    // With the frame before, this makes four quarters, the full start delay of 1 s.
    tick(3);
    EXPECT_EQ(rig.station.CurrentTime(), 0.0f) << "the second delay, of 1 s, restarted the timer as it ended";
    tick(4);
    ASSERT_EQ(rig.station.CurrentTime(), 1.0f);
    at(50.0f);
    tick(1); // the visit comes in the physics, before this frame's time is added
    EXPECT_EQ(rig.interstitialsAsked, 1) << "exactly the reload time allows it";
    EXPECT_EQ(rig.station.CurrentTime(), 0.25f) << "the timer restarted before the request";

    at(0.0f);
    // This frame reports the departure; without it the later move to the station would be no
    // arrival.
    tick(1);
    rig.ads.ShowReward(); // any advert request restarts the timer
    EXPECT_EQ(rig.station.CurrentTime(), 0.0f);
    tick(3);
    at(50.0f);
    tick(1);
    EXPECT_EQ(rig.interstitialsAsked, 1) << "0.75 s since the last request is not enough";
}

TEST(BaseStationController, ACatcherBoatHandsItsCatchOverAndAnEmptyOneCreditsNothing) {
    StationRig rig;
    engine::GameObject& boatObject = rig.scene.CreateGameObject("catcher");
    boatObject.transform().SetPosition({0.0f, 0.0f, 0.0f});
    auto& volume = boatObject.AddComponent<engine::SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(0.5f);
    boatObject.AddComponent<game::SubSubmarineModel>();
    int deliveries = 0;
    // The event itself is counted, so an announcement with an empty load would fail the test too.
    rig.station.CatcherDeliveredAction.Add([&](const std::vector<game::FishCurrencyData>&) { ++deliveries; });
    boatObject.transform().SetPosition({0.0f, 0.0f, 50.0f});
    rig.Frames(1);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 0u);
    EXPECT_EQ(deliveries, 0);
    EXPECT_TRUE(rig.station.CurrentDelivers().empty()) << "a boat is no runner";
}

TEST(BaseStationController, OtherVisitorsAreIgnored) {
    StationRig rig;
    rig.Load(2, {{CurrencyEnum::Soft, 4}});
    auto& fish = rig.AddFish("fish", 1, 1.0f);
    fish.transform().SetPosition({0.0f, 0.0f, 50.0f});
    // The fish overlaps the station while the player stays away. Its visit must not deliver the
    // player's hold, which keeps its weight of 2.
    rig.Frames(2);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 0u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 2);
}

} // namespace
