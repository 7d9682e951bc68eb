/*
 * Drives a submarine's catching radius with fish moved in and out of it, and checks which fish get
 * a claw, in what order a catch is settled and what is put away afterwards. Entering fish queue in
 * FishesTriggered(); an entry or a freed claw gives the first free fish in that queue a claw,
 * within the allowed count and the cargo capacity. A finished catch frees its claw, starts the
 * next catch, then credits experience and cargo. The remaining tests cover the boat model, the
 * level-up effect, the damage flash and healing. Fish, models and extra colliders are set up
 * before Begin().
 */
#include "game/controllers/FisherController.h"

#include "tests/game/controllers/CatchRig.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using game::FishStatus;
using game::ModifiersEnum;
using gametest::CatchRig;

/// Health that a level-1 submarine drains in a fraction of one frame, and health that lasts.
constexpr float QuickHealth = 0.2f;
constexpr float LongHealth = 1000.0f;

// Keeps the start of the scene out of the constructor, so a test can first add fish, models or
// colliders that have to be there when the fisher starts.
struct StartedRig : CatchRig {
    explicit StartedRig(std::map<ModifiersEnum, int> levels = {}, int boatLevel = 1) : CatchRig(std::move(levels), boatLevel) {}
    void Begin() {
        scene.Start();
        // Subscribed after the start, so fullEvents counts only what the test itself causes.
        cargo.CargoFullAction.Add([this] { ++fullEvents; });
    }
    int fullEvents = 0;
};

TEST(FisherController, UpgradesSetRadiusClawsAndCatchingSpeed) {
    StartedRig rig({{ModifiersEnum::Catching_Rods, 3}, {ModifiersEnum::Bonus_Catching_Speed, 3}});
    rig.Begin();
    // Level 1 radius: 0.5 + 15 = 15.5; level 1 speed floor(16.05) = 16, plus the 20 % bonus of level 3.
    EXPECT_FLOAT_EQ(rig.capsule.radius, 15.5f / 15.0f * 0.014f);
    EXPECT_EQ(rig.fisher.MaxClawsCount(), 3);
    // 16 plus 20 % of 16 is 19.2; the bonus is taken from the floored speed, not from 16.05.
    EXPECT_FLOAT_EQ(rig.fisher.CurrentFishingSpeed(), 16.0f + 16.0f * 20.0f / 100.0f);
    // The ring is scaled by the radius value itself, 15.5, while the capsule gets that value
    // divided by 15 and multiplied by 0.014.
    EXPECT_EQ(rig.ring.transform().LocalScale(), engine::Vector3(15.5f));
}

TEST(FisherController, ClawsStartOnePerEntryOrReleaseUpToTheAllowedCount) {
    StartedRig rig({{ModifiersEnum::Catching_Rods, 2}});
    // Health 0.2 x 5 = 1.0 lets a's catch outlast the moves of b and c, so both claws are busy
    // when c enters, yet it ends within the five frames below.
    auto& a = rig.AddFish("a", 1, QuickHealth * 5.0f);
    auto& b = rig.AddFish("b", 1, LongHealth);
    auto& c = rig.AddFish("c", 1, LongHealth);
    rig.Begin();
    rig.Move(a, CatchRig::Inside());
    rig.Move(b, CatchRig::Inside());
    rig.Move(c, CatchRig::Inside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Catching);
    EXPECT_EQ(b.FishStatus(), FishStatus::Catching);
    EXPECT_EQ(c.FishStatus(), FishStatus::Free) << "no third claw";
    EXPECT_EQ(rig.fisher.ActiveClaws().size(), 2u);
    EXPECT_NE(rig.ClawOf(a), rig.ClawOf(b));
    EXPECT_TRUE(rig.ClawOf(a)->gameObject().ActiveSelf());

    // a's catch ends within a few frames; its claw comes free and goes to c.
    for (int i = 0; i < 5; ++i) rig.scene.Tick(CatchRig::Frame);
    EXPECT_EQ(a.FishStatus(), FishStatus::Catched);
    EXPECT_EQ(c.FishStatus(), FishStatus::Catching);
    EXPECT_EQ(rig.fisher.ActiveClaws().size(), 2u);
}

TEST(FisherController, NoClawsAllowedMeansNothingIsCaught) {
    // Level 0 of this modifier allows zero claws, so the fish enters the radius and simply stays
    // free.
    StartedRig rig({{ModifiersEnum::Catching_Rods, 0}});
    auto& a = rig.AddFish("a", 1, QuickHealth);
    rig.Begin();
    rig.Move(a, CatchRig::Inside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Free);
    EXPECT_TRUE(rig.fisher.ActiveClaws().empty());
}

TEST(FisherController, CatchEndCreditsExperienceThenCargoAfterTheNextCatchHasStarted) {
    StartedRig rig; // one claw
    auto& a = rig.AddFish("a", 2, QuickHealth, 7, 5);
    auto& b = rig.AddFish("b", 2, LongHealth);
    rig.Begin();
    std::vector<std::string> journal;
    // Added before the catch starts, like the fish manager's handler: runs before the catcher's.
    a.CatchingEnd.Add([&](game::BaseFishModel&) {
        journal.push_back("manager");
        EXPECT_EQ(a.CatchingEnd.Count(), 2u) << "the catcher's handler is still attached";
    });
    // The list is empty inside b's start event: a's claw is already out and b's is not yet in.
    // Code reacting to CatchingStart can't count on finding the new claw there.
    b.CatchingStart.Add([&](game::BaseFishModel&) {
        journal.push_back("b starts");
        EXPECT_TRUE(rig.fisher.ActiveClaws().empty()) << "a's claw was put away first";
    });
    rig.stats.CurrencyUpdatedAction.Add([&](const game::PlayerStatsData&) { journal.push_back("exp"); });
    rig.cargo.CargoUpdatedAction.Add([&](const game::CargoMap&, int32_t) { journal.push_back("cargo"); });

    // Both enter in one step, a first; a's catch ends at the end of that frame.
    b.transform().SetPosition(CatchRig::Inside());
    // b was only repositioned above; this move runs the step that notices both, so they enter
    // together.
    rig.Move(a, CatchRig::Inside());
    EXPECT_EQ(journal, (std::vector<std::string>{"manager", "b starts", "exp", "cargo"}));
    // The one handler left on CatchingEnd is the test's own, added above; the catcher has removed
    // its two.
    EXPECT_TRUE(a.CatchingEnd.Count() == 1u && a.CatchingInterrupted.Empty()) << "the catcher's handlers are gone";
    EXPECT_EQ(rig.Balance(CurrencyEnum::Exp), 7u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 2);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 0u) << "currencies wait for the delivery";
    EXPECT_EQ(b.FishStatus(), FishStatus::Catching);
}

TEST(FisherController, FishThatNoLongerFitAfterACatchAreReleased) {
    // Capacity at level 1 is 14: two fish of 8 fit alone, not together.
    StartedRig rig({{ModifiersEnum::Catching_Rods, 2}});
    // Once a is aboard, b would bring the cargo to 8 + 8 = 16, over 14, while light would bring it
    // to 8 + 6 = 14.
    auto& a = rig.AddFish("a", 8, QuickHealth * 5.0f);
    auto& b = rig.AddFish("b", 8, LongHealth);
    auto& light = rig.AddFish("light", 6, LongHealth);
    rig.Begin();
    rig.Move(a, CatchRig::Inside());
    rig.Move(b, CatchRig::Inside());
    ASSERT_EQ(rig.fisher.ActiveClaws().size(), 2u);
    // Taken while the claw still holds b; after the release the claw is no longer active for b, so
    // it could not be looked up through the fish.
    game::ClawsController* bClaw = rig.ClawOf(b);
    // Stops on the frame in which a is caught, so the checks below see the state that the end of
    // the catch itself left behind.
    for (int i = 0; i < 4 && a.FishStatus() != FishStatus::Catched; ++i) rig.scene.Tick(CatchRig::Frame);
    ASSERT_EQ(a.FishStatus(), FishStatus::Catched);

    EXPECT_EQ(b.FishStatus(), FishStatus::Free);
    EXPECT_TRUE(rig.fisher.ActiveClaws().empty());
    EXPECT_TRUE(b.CatchingEnd.Empty() && b.CatchingInterrupted.Empty());
    // Once when b is refused after the catch, once more when the freed claw tries b again.
    EXPECT_EQ(rig.fullEvents, 2);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 8);
    for (int i = 0; i < 60; ++i) rig.scene.Tick(CatchRig::Frame);
    EXPECT_FALSE(bClaw->gameObject().ActiveSelf()) << "b's claw flew back";

    // The first free fish in the list (b) is too heavy: the lighter one behind it is not tried.
    rig.Move(light, CatchRig::Inside());
    EXPECT_EQ(light.FishStatus(), FishStatus::Free);
    // The entry of light starts one more attempt, which picks b at the head of the queue, finds it
    // too heavy and raises the third event.
    EXPECT_EQ(rig.fullEvents, 3);
}

TEST(FisherController, LeavingTheRadiusBreaksOffTheCatchAndReenteringQueuesAtTheEnd) {
    StartedRig rig;
    auto& a = rig.AddFish("a", 1, LongHealth);
    auto& b = rig.AddFish("b", 1, LongHealth);
    rig.Begin();
    rig.Move(a, CatchRig::Inside());
    rig.Move(b, CatchRig::Inside());
    ASSERT_EQ(a.FishStatus(), FishStatus::Catching);
    // Remembered so that it can be compared with the claw b gets once a has left.
    game::ClawsController* claw = rig.ClawOf(a);

    rig.Move(a, CatchRig::Outside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Free);
    EXPECT_EQ(b.FishStatus(), FishStatus::Catching) << "the freed claw goes to the next fish";
    EXPECT_EQ(rig.fisher.FishesTriggered(), std::vector<game::BaseFishModel*>{&b});
    // The allowed count limits claws that hold fish, not claw objects: with a limit of one, a
    // second object serves b while the first is still on its way back.
    EXPECT_NE(rig.ClawOf(b), claw) << "a's claw is still flying back";

    rig.Move(a, CatchRig::Inside());
    // Leaving removes a from the queue, and coming back appends it behind b, so its earlier place
    // is lost.
    EXPECT_EQ(rig.fisher.FishesTriggered(), (std::vector<game::BaseFishModel*>{&b, &a}));
    EXPECT_EQ(a.FishStatus(), FishStatus::Free) << "one claw, busy with b";
}

TEST(FisherController, LeavingAnotherColliderOfTheSubmarineIsNotLeavingTheRadius) {
    // Both volumes sit on one object, so a trigger exit alone does not tell that the fish left the
    // catching capsule. The fish first leaves only the small sphere, which must change nothing,
    // and then the capsule, which must end the catch.
    StartedRig rig;
    // A small sensing volume on the same object as the catching capsule (world radius 0.3).
    auto& sensor = rig.player.AddComponent<engine::SphereCollider>();
    sensor.SetTrigger(true);
    sensor.SetRadius(0.003f);
    auto& a = rig.AddFish("a", 1, LongHealth);
    rig.Begin();
    rig.Move(a, {0.1f, 0.0f, 0.0f}); // inside both
    ASSERT_EQ(a.FishStatus(), FishStatus::Catching);
    rig.Move(a, CatchRig::Inside()); // out of the sensor, still inside the capsule
    EXPECT_EQ(a.FishStatus(), FishStatus::Catching);
    EXPECT_EQ(rig.fisher.FishesTriggered(), std::vector<game::BaseFishModel*>{&a});
    rig.Move(a, CatchRig::Outside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Free);
    EXPECT_TRUE(rig.fisher.FishesTriggered().empty());
}

TEST(FisherController, LeavingTheRadiusBreaksOffSomeoneElsesCatch) {
    // With no claws allowed the submarine can't take the fish itself, so the only catch to break
    // off is the boat's.
    StartedRig rig({{ModifiersEnum::Catching_Rods, 0}});
    auto& a = rig.AddFish("a", 1, LongHealth);
    rig.Begin();
    engine::GameObject& boat = rig.scene.CreateGameObject("catcher boat");
    rig.Move(a, CatchRig::Inside());
    a.StartCatching(&boat.transform(), 10.0f); // held by a boat, not by the submarine
    int interrupted = 0;
    a.CatchingInterrupted.Add([&](game::BaseFishModel&) { ++interrupted; });
    rig.Move(a, CatchRig::Outside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Free);
    EXPECT_EQ(interrupted, 1);
}

TEST(FisherController, AFishCaughtTheMomentItIsHeldLeavesNoClawBehind) {
    StartedRig rig;
    // With zero health the catch is over as soon as it begins, so the end is handled while the
    // claw is still being assigned. Adding the claw to the active list afterwards without checking
    // the fish would leave it there for good.
    auto& a = rig.AddFish("a", 1, 0.0f, 3);
    rig.Begin();
    rig.Move(a, CatchRig::Inside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Catched);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Exp), 3u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 1);
    EXPECT_TRUE(rig.fisher.ActiveClaws().empty()) << "the claw must not stay on a caught fish";

    // Back in the area the fish can be caught again.
    rig.Move(a, CatchRig::Outside());
    for (int i = 0; i < 60; ++i) rig.scene.Tick(CatchRig::Frame);
    engine::GameObject& centre = rig.scene.CreateGameObject("area");
    centre.transform().SetPosition(CatchRig::Outside());
    // The fish is set up again around a centre outside the radius, so the next move is a fresh
    // entry; the second catch brings the cargo from 1 to 2.
    a.Init(&centre.transform());
    rig.Move(a, CatchRig::Inside());
    EXPECT_EQ(a.FishStatus(), FishStatus::Catched);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 2);
}

TEST(FisherController, BoatModelFollowsTheBoatLevelAndTheEffectPlaysOnChange) {
    struct Case {
        int boatLevel;
        int meshes;
        int shown; // index of the model shown after start, -1 none changed
        bool effect;
    };
    const Case cases[] = {
        {1, 3, 0, false},
        {2, 3, 1, true},  // a saved boat level above 1 changes the model at start
        {3, 2, -1, false}, // no model for level 3: nothing changes
    };
    // Models are indexed by boat level minus one: level 2 shows model 1, while level 3 would need
    // index 2, which a list of two does not have.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boat level " << c.boatLevel << ", " << c.meshes << " models");
        StartedRig rig({}, c.boatLevel);
        std::vector<engine::MeshRenderer*> meshes;
        for (int i = 0; i < c.meshes; ++i) {
            meshes.push_back(&rig.scene.CreateGameObject("model", &rig.player.transform())
                                  .AddComponent<engine::MeshRenderer>("submarine"));
        }
        rig.fisher.SetLevelUpMeshes(meshes);
        rig.Begin();
        for (int i = 0; i < c.meshes; ++i) {
            // With -1 the fisher leaves the models as they were created, all enabled, and the
            // first one still counts as the active mesh.
            const bool expectShown = c.shown < 0 ? true : i == c.shown;
            EXPECT_EQ(meshes[static_cast<size_t>(i)]->IsEnabled(), expectShown) << "model " << i;
        }
        EXPECT_EQ(rig.fisher.ActiveMesh(), meshes[static_cast<size_t>(c.shown < 0 ? 0 : c.shown)]);
        EXPECT_EQ(rig.lvlUpEffect.PlayCount(), c.effect ? 1 : 0);
    }
}

TEST(FisherController, OnlyABoatUpgradePlaysTheLevelUpEffect) {
    StartedRig rig;
    std::vector<engine::MeshRenderer*> meshes;
    for (int i = 0; i < 2; ++i) {
        meshes.push_back(&rig.scene.CreateGameObject("model", &rig.player.transform())
                              .AddComponent<engine::MeshRenderer>("submarine"));
    }
    rig.fisher.SetLevelUpMeshes(meshes);
    rig.Begin();
    // Buying Speed leaves the boat level alone, so the effect stays silent; the boat upgrade below
    // goes from level 1 to 2 and swaps model 0 for model 1.
    rig.stats.PurchaseUpdate(ModifiersEnum::Speed, {});
    EXPECT_EQ(rig.lvlUpEffect.PlayCount(), 0);
    rig.stats.OnTryToUpgradeBoat(0, 0);
    EXPECT_EQ(rig.lvlUpEffect.PlayCount(), 1);
    EXPECT_FALSE(meshes[0]->IsEnabled());
    EXPECT_TRUE(meshes[1]->IsEnabled());
}

TEST(FisherController, HitsDuringAFlashAreNotShownAgain) {
    StartedRig rig;
    engine::MeshRenderer& model =
        rig.scene.CreateGameObject("model", &rig.player.transform()).AddComponent<engine::MeshRenderer>("submarine");
    rig.fisher.SetLevelUpMeshes({&model});
    rig.Begin();
    const engine::Vector4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
    const engine::Vector4 white{1.0f, 1.0f, 1.0f, 1.0f};

    rig.health.TakeDamage(1);
    EXPECT_EQ(model.material.color, magenta);
    rig.scene.Tick(0.1f);
    rig.health.TakeDamage(1); // 0.1 s later: no new flash
    rig.scene.Tick(0.1f);
    EXPECT_EQ(model.material.color, magenta);
    // Now 0.325 s after the first hit. Had the hit at 0.1 s restarted the flash, it would last
    // until 0.4 s and the model would still be magenta here.
    rig.scene.Tick(0.125f); // the punch of 0.3 s is over
    EXPECT_EQ(model.material.color, white);
    // The punch has to end at the original scale, otherwise repeated hits would slowly change the
    // model's size.
    EXPECT_EQ(model.transform().LocalScale(), engine::Vector3(1.0f));

    rig.health.TakeDamage(1);
    EXPECT_EQ(model.material.color, magenta) << "a hit after the flash flashes again";
}

TEST(FisherController, HealUpRefillsTheHealth) {
    StartedRig rig;
    rig.Begin();
    rig.health.TakeDamage(5);
    // Makes sure the damage took effect; at full health the check after HealUp() would pass
    // without any healing.
    ASSERT_LT(rig.health.CurrentHp(), static_cast<float>(rig.health.MaxHp()));
    rig.fisher.HealUp();
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), static_cast<float>(rig.health.MaxHp()));
}

} // namespace
