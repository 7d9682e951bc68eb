/*
 * Tests the catcher boats together with the station that launches them. CatcherRig adds both to
 * the catching rig and starts the scene, after which a boat appears only when the station's
 * one-second wait has passed, so boat tests first play 1.1 seconds. Boats have no agents and stay
 * where Place puts them, which lets a test choose exactly which fish are in range. From there a
 * boat takes a fish, holds its load and turns home until the load is handed over.
 */
#include "game/models/SubSubmarineModel.h"

#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/controllers/SubStationController.h"
#include "game/managers/SubSubmarinesPoolManager.h"
#include "game/ui/BoatsShopUIController.h"
#include "tests/game/controllers/CatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using game::FishStatus;
using gametest::CatchRig;

constexpr float Frame = CatchRig::Frame;

/// The catching rig with a catcher-boat station at x = 200 launching boats (without agents: they
/// stand where they are put) whose catching range reaches 2 units, and a base station object.
struct CatcherRig : CatchRig {
    engine::GameObject& stationObject = scene.CreateGameObject("catcher station");
    engine::GameObject& baseStation = scene.CreateGameObject("base station");
    game::SubSubmarinesPoolManager& boats =
        scene.CreateGameObject("boats").AddComponent<game::SubSubmarinesPoolManager>();
    game::SubStationController& station = stationObject.AddComponent<game::SubStationController>();
    engine::GameObject& shopObject = scene.CreateGameObject("boats shop");
    game::BoatsShopUIController& shop = shopObject.AddComponent<game::BoatsShopUIController>();
    engine::Canvas& shopCanvas = shopObject.AddComponent<engine::Canvas>();
    engine::GameObject& spot = scene.CreateGameObject("spot");

    explicit CatcherRig(std::map<game::ModifiersEnum, int> levels) : CatchRig(std::move(levels)) {
        stationObject.transform().SetPosition({200.0f, 0.0f, 0.0f});
        baseStation.transform().SetPosition({-200.0f, 0.0f, 0.0f});
        auto& volume = stationObject.AddComponent<engine::SphereCollider>();
        volume.SetTrigger(true);
        volume.SetRadius(1.0f);
        // The range collider and the model share the child body while the root carries the
        // position, so a boat has to be moved through its parent.
        boats.SetBotTemplate([](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateGameObject("boat");
            engine::GameObject& body = s.CreateGameObject("boat body", &root.transform());
            auto& range = body.AddComponent<engine::SphereCollider>();
            range.SetTrigger(true);
            range.SetRadius(2.0f);
            body.AddComponent<game::SubSubmarineModel>();
            return root;
        });
        shopCanvas.SetEnabled(false);
        shop.SetCanvas(&shopCanvas);
        station.SetBaseStationTransform(&baseStation.transform());
        station.SetPool(&boats);
        station.SetClawsPool(&pool);
        station.SetShopUIController(&shop);
        station.SetFishPositions({&spot.transform()});
        // Everything is wired before Start, and the station's first one-second wait is measured
        // from here.
        scene.Start();
    }

    void Play(float seconds) {
        // The small slack keeps rounding in the summed time from adding one more frame at the end.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame)
            scene.Tick(Frame);
    }
    // at() throws when the boat has not been launched, so a test that asks too early fails instead
    // of reading past the queue.
    game::SubSubmarineModel& Boat(size_t i) const { return *boats.Pool().PoolQueue().at(i); }
    /// Puts the boat's root beside `fish` (or at `place`) and lets the physics see it.
    void Place(game::SubSubmarineModel& boat, engine::Vector3 place) {
        // Moving alone starts no catch; the following tick is what lets the range notice the fish
        // around the new place.
        boat.transform().Parent()->SetPosition(place);
        scene.Tick(Frame);
    }
};

TEST(SubStationController, LaunchesTheMissingBoatsOneSecondAfterEachUpdate) {
    // Level 3 of Catchers stands for two boats and level 4 for three, one fewer than the level.
    CatcherRig rig({{game::ModifiersEnum::Catchers, 3}, {game::ModifiersEnum::Catchers_Catching_Speed, 2}});
    rig.Play(0.9f);
    EXPECT_EQ(rig.boats.Pool().GetLength(), 0);
    rig.Play(0.2f);
    ASSERT_EQ(rig.boats.Pool().GetLength(), 2) << "the saved level's two boats";
    EXPECT_FLOAT_EQ(rig.Boat(0).CatchingSpeed(), 18.1f);
    EXPECT_EQ(rig.Boat(0).transform().Position(), engine::Vector3(200.0f, 0.0f, 0.0f)) << "at the catcher station";

    // Two updates within a second: the first wait launches the one missing, the second finds none.
    rig.stats.OnTryToPurchaseUpdate(game::ModifiersEnum::Catchers, {});
    rig.Play(0.5f);
    rig.stats.OnTryToPurchaseUpdate(game::ModifiersEnum::Catchers_Catching_Speed, {});
    // Now 1.1 s have passed since the first update but only 0.6 s since the second, so just the
    // first wait is over.
    rig.Play(0.6f);
    EXPECT_EQ(rig.boats.Pool().GetLength(), 3);
    // The second wait has ended too. It compares with the boats already out, so the count must
    // stay at three.
    rig.Play(0.6f);
    EXPECT_EQ(rig.boats.Pool().GetLength(), 3);
    EXPECT_EQ(rig.station.CurrentBots(), 3);
    EXPECT_FLOAT_EQ(rig.Boat(0).CatchingSpeed(), 18.6f) << "every boat follows the catching speed";
}

TEST(SubStationController, ThePlayerArrivingOpensTheBoatsShopAndPlaysEnterThenExitOnLeaving) {
    CatcherRig rig({});
    // The rig's constructor has already started the scene, so the animator is handed to the
    // running station directly.
    auto& animator = rig.stationObject.AddComponent<engine::Animator>();
    rig.station.SetAnimator(&animator);
    rig.player.transform().SetPosition({200.0f, 0.0f, 0.0f});
    rig.scene.Tick(Frame);
    EXPECT_TRUE(rig.shop.IsOpen());
    EXPECT_EQ(animator.TriggerCount(rig.station.EnterTrigger), 1);
    EXPECT_EQ(animator.TriggerCount(rig.station.ExitTrigger), 0);
    // The origin is 200 units from the station's volume of radius 1, so the player has clearly
    // left it.
    rig.player.transform().SetPosition({0.0f, 0.0f, 0.0f});
    rig.scene.Tick(Frame);
    EXPECT_EQ(animator.TriggerCount(rig.station.ExitTrigger), 1);
    EXPECT_EQ(animator.TriggerCount(rig.station.EnterTrigger), 1);
}

TEST(SubSubmarineModel, CatchesTheFirstFreeFishWithAPooledClawAndCarriesItsSoftHome) {
    CatcherRig rig({{game::ModifiersEnum::Catchers, 2}});
    rig.Play(1.1f);
    game::SubSubmarineModel& boat = rig.Boat(0);
    auto& fish = rig.AddFish("fish", 1, 5.0f, 1, 9);
    auto& held = rig.AddFish("held elsewhere", 1, 500.0f, 1, 4);
    rig.Move(held, {-50.0f, 0.0f, 40.0f});
    // The other catcher must take hold before the boat arrives, since a fish that is still free
    // could be picked. Its health of 500 keeps it held meanwhile.
    held.StartCatching(&rig.player.transform(), 1.0f);
    rig.Move(fish, {-50.0f, 0.0f, 41.0f});
    // Both fish are 0.5 from the boat, well inside its range of 2, so distance cannot decide the
    // choice, only their status.
    rig.Place(boat, {-50.0f, 0.0f, 40.5f});
    EXPECT_EQ(boat.CatchingFish(), &fish) << "the fish already being caught is passed over";
    EXPECT_EQ(fish.FishStatus(), FishStatus::Catching);
    EXPECT_EQ(rig.pool.SpawnedClaws().size(), 1u) << "its claw is one of the player's pool";

    // The loop stops at the first load or after 200 frames, so a boat that never finishes its
    // catch fails the test instead of hanging it.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 200 && boat.Catch().empty(); ++i)
            rig.scene.Tick(Frame);
        return !boat.Catch().empty();
    }());
    ASSERT_EQ(boat.Catch().size(), 1u);
    EXPECT_EQ(boat.Catch()[0].Value, 9) << "the kind's Soft, with no bonus";
    EXPECT_EQ(boat.CatchingFish(), nullptr);
    EXPECT_EQ(boat.CurrentTarget(), rig.baseStation.transform().Position()) << "it heads home at once";
    EXPECT_EQ(rig.Balance(CurrencyEnum::Exp), 0u) << "a boat brings no experience";

    // Carrying a load it leaves other fish alone; the station's hand-over empties it.
    auto& another = rig.AddFish("another", 1, 5.0f, 1, 3);
    // This fish is free and only 0.5 away, so nothing but the load keeps the boat from taking it.
    rig.Move(another, {-50.0f, 0.0f, 40.0f});
    EXPECT_EQ(boat.CatchingFish(), nullptr);
    // GetCurrentCatch hands the load over and leaves the boat empty, unlike Catch, which only
    // looks. It must therefore be called once, before the check for emptiness.
    EXPECT_EQ(boat.GetCurrentCatch()[0].Value, 9);
    EXPECT_TRUE(boat.Catch().empty());
}

TEST(SubSubmarineModel, AFishLeavingTheRangeIsLetGoAndTheClawPutAway) {
    CatcherRig rig({{game::ModifiersEnum::Catchers, 2}});
    rig.Play(1.1f);
    game::SubSubmarineModel& boat = rig.Boat(0);
    auto& fish = rig.AddFish("fish", 1, 500.0f, 1, 9);
    rig.Move(fish, {-50.0f, 0.0f, 41.0f});
    rig.Place(boat, {-50.0f, 0.0f, 40.5f});
    ASSERT_EQ(boat.CatchingFish(), &fish);
    rig.Play(0.5f);
    // At z = 60 the fish is 19.5 from the boat, far beyond the range of 2.
    rig.Move(fish, {-50.0f, 0.0f, 60.0f});
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free);
    EXPECT_EQ(boat.CatchingFish(), nullptr);
    rig.Play(1.0f); // the claw shrinks away
    EXPECT_TRUE(rig.pool.SpawnedClaws().empty()) << "the claw went back to the pool";
    EXPECT_TRUE(boat.Catch().empty());

    // A fish without Soft gives an empty load: the boat still turns home and may catch again.
    auto& plain = rig.AddFish("plain", 1, 1.0f, 1, 0);
    rig.Move(plain, {-50.0f, 0.0f, 41.0f});
    for (int i = 0; i < 100 && plain.FishStatus() == FishStatus::Catching; ++i)
        rig.scene.Tick(Frame);
    // An empty load looks the same as no catch at all, so the homeward target is what proves that
    // the catch was completed.
    EXPECT_EQ(boat.CurrentTarget(), rig.baseStation.transform().Position());
    EXPECT_TRUE(boat.Catch().empty());
    // What blocks a new catch is a load, not the trip home: with none aboard, the boat takes the
    // returning fish while still bound for the base.
    rig.Move(fish, {-50.0f, 0.0f, 41.0f});
    EXPECT_EQ(boat.CatchingFish(), &fish);
}

} // namespace
