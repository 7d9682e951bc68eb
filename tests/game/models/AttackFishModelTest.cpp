/*
 * Plays an attack fish against a submarine built from two colliders and follows it from the first
 * contact through the pursuit to the bite. Contacts reach the fish through its trigger listener:
 * the catching range sets off the pursuit and the hull takes the damage. Some tests let the
 * physics steps produce those contacts, while others raise the listener's actions directly to pick
 * out one state. The remaining tests cover the pursuit after an escape, reeling in, rewards and a
 * fish given plain data.
 */
#include "game/models/AttackFishModel.h"

#include "engine/physics/SphereCollider.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/models/AttackTriggerListener.h"
#include "game/models/SimpleFishModel.h"
#include "tests/game/models/FishFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using game::FishStatus;
using gametest::CatchCounter;
using gametest::FishScene;

game::AttackFishAreaSO AttackKind(float health, float speed, float pursuitSeconds = 2.0f) {
    game::AttackFishAreaSO kind;
    // Fills only the base part from the plain kind. The scales are set afterwards, since this
    // assignment would overwrite them.
    static_cast<game::FishAreaSO&>(kind) = gametest::FishKind(health, speed, 0.5f);
    kind.MinScale = 1.0f; // unscaled, so the attack volume keeps its authored radius
    kind.MaxScale = 1.0f;
    kind.Damage = 10;
    kind.PursuitDelayTime = pursuitSeconds;
    return kind;
}

/// The fish scene with an attack fish at the area centre (attack volume of radius 1 on a child)
/// and, far away, a submarine: the catching range (radius 3, carrying the FisherController) and
/// its hull (radius 0.5, carrying the PlayerHealthController) on a child.
struct AttackScene : FishScene {
    game::AttackFishModel* fish = nullptr;
    game::AttackTriggerListener* listener = nullptr;
    engine::GameObject& submarine = scene.CreateGameObject("submarine");
    game::FisherController& fisher = submarine.AddComponent<game::FisherController>();
    engine::GameObject& hull = scene.CreateGameObject("hull", &submarine.transform());
    game::PlayerHealthController& health = hull.AddComponent<game::PlayerHealthController>();
    int bites = 0;

    explicit AttackScene(const game::AttackFishAreaSO& attackKind) {
        // The fish is given the scene's stored copy, because the argument is often a temporary
        // that is gone once construction ends.
        const game::FishAreaSO& kind = attackKinds.emplace_back(attackKind);
        auto& range = submarine.AddComponent<engine::SphereCollider>();
        range.SetTrigger(true);
        range.SetRadius(3.0f);
        hull.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        fisher.SetHealthController(&health);
        health.PlayerTakeDamage.Add([this] { ++bites; });
        // At 20 units the submarine is far beyond the contact distance of 3 + 1, so no pursuit
        // starts during set-up.
        submarine.transform().SetPosition({20.0f, -2.0f, 0.0f});

        fish = &AddFish<game::AttackFishModel>(kind, "attack fish");
        engine::GameObject& volume = scene.CreateGameObject("attack volume", &fish->transform());
        auto& sensor = volume.AddComponent<engine::SphereCollider>();
        sensor.SetTrigger(true);
        sensor.SetRadius(1.0f);
        listener = &volume.AddComponent<game::AttackTriggerListener>();
        fish->SetTriggerListener(listener);
        Begin();
        fish->Init(Area());
        // Init picks a place inside the area, so the fixed position has to be set after it for the
        // distances in the tests to hold.
        fish->transform().SetPosition({0.0f, -2.0f, 0.0f});
    }
    float Gap() const { return engine::Distance(fish->transform().Position(), submarine.transform().Position()); }
};

TEST(AttackFishModel, PursuesWhenTheCatchingRangeReachesItAndBitesOnlyOnTheHullsEntry) {
    AttackScene f(AttackKind(1000.0f, 0.05f));
    f.Frames(2, FishScene::Step);
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Free);

    f.submarine.transform().SetPosition({3.5f, -2.0f, 0.0f}); // range and volume overlap (3.5 < 3 + 1)
    f.Frames(1, FishScene::Step);
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Pursuiting);
    const float gap = f.Gap();
    f.Frames(1, FishScene::Step);
    EXPECT_NEAR(gap - f.Gap(), 0.05f, 1e-5f) << "swims straight at the submarine at its full speed";
    EXPECT_EQ(f.bites, 0);

    // The hull is 1.5 away at contact: 2 units to swim.
    int steps = 0;
    // The limit of 100 steps ends the loop even if the bite never comes, so the test fails instead
    // of hanging.
    while (f.bites == 0 && steps < 100) {
        f.Frames(1, FishScene::Step);
        ++steps;
    }
    // 2 units at 0.05 a step make 40 steps. The tolerance allows for the step already swum before
    // counting and for when the contact is noticed.
    EXPECT_NEAR(steps, 40, 2);
    EXPECT_EQ(f.bites, 1);
    EXPECT_LT(f.health.CurrentHp(), static_cast<float>(f.health.MaxHp()));
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Free) << "calms down after the bite";

    // Now caught, it swims into its catcher and stays in contact: no second bite.
    f.fish->StartCatching(&f.submarine.transform(), 1.0f);
    f.Frames(200, FishScene::Step);
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Catching);
    // The fish ends within about one step of 0.05 from the catcher, so it is well inside the hull
    // and the single bite cannot be put down to a lack of contact.
    EXPECT_LT(f.Gap(), 0.06f);
    EXPECT_EQ(f.bites, 1);
}

TEST(AttackFishModel, BitesOnlyWhileHeldOrPursuingAndAHeldFishStaysHeld) {
    struct Case {
        const char* state;
        bool bites;
        FishStatus after;
    };
    // A bite ends a pursuit, so that row finishes Free, while a fish on the line bites and stays
    // Catching. Free and Catched fish do no damage at all.
    const Case cases[] = {
        {"free", false, FishStatus::Free},
        {"catching", true, FishStatus::Catching},
        {"pursuiting", true, FishStatus::Free},
        {"catched", false, FishStatus::Catched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const std::string state = c.state;
        // No health makes StartCatching finish the catch at once, which is how the Catched state
        // is reached; 1000 keeps the fish in Catching. With a speed of 0 it does not swim into a
        // contact by itself.
        AttackScene f(AttackKind(state == "catched" ? 0.0f : 1000.0f, 0.0f));
        f.Frames(1, FishScene::Step);
        if (state == "catching" || state == "catched") f.fish->StartCatching(f.Catcher(), 1.0f);
        // Raising the action by hand stands in for the range touching the attack volume, so the
        // submarine can stay far away.
        if (state == "pursuiting") f.listener->FishStartAttackAction.Invoke(*f.Catcher());
        const float before = f.health.CurrentHp();
        f.listener->FishAttacksAction.Invoke(f.health);
        EXPECT_EQ(f.bites, c.bites ? 1 : 0);
        EXPECT_EQ(f.health.CurrentHp() < before, c.bites);
        EXPECT_EQ(f.fish->FishStatus(), c.after);
    }
}

TEST(AttackFishModel, ChasesWhoeverLetItGoForItsPursuitTime) {
    AttackScene f(AttackKind(1000.0f, 0.05f, 1.5f));
    CatchCounter events(*f.fish);
    // Ten units away, the catcher is out of reach for the whole pursuit, so the fish swims at full
    // speed throughout.
    f.catcher.transform().SetPosition({0.0f, -2.0f, -10.0f});
    f.fish->StartCatching(f.Catcher(), 1.0f);
    f.Frames(2, 0.25f);
    f.fish->InterruptCatching(); // at 0.5 s
    EXPECT_EQ(events.interrupted, 1);
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Pursuiting);
    const float z = f.fish->transform().Position().z;
    f.Frames(4, 0.25f); // 1 s: 50 physics steps
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Pursuiting);
    // One second holds 50 physics steps of 0.02 s, so the fish covers 2.5 units.
    EXPECT_NEAR(z - f.fish->transform().Position().z, 50 * 0.05f, 1e-3f) << "toward the catcher at full speed";
    EXPECT_NEAR(f.fish->GetVelocity().z, -1.0f, 1e-5f);
    f.Frames(1, 0.25f);
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Pursuiting);
    f.Frames(1, 0.25f); // 1.5 s after it got away
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Free);
}

TEST(AttackFishModel, ReeledInFishTurnedOnKeepsItsReelingSpeedAndVanishesWithinATenth) {
    // From 1.0 away, one step of 20 x 0.0425 = 0.85 leaves 0.15. An attack fish has to come within
    // 0.1 to vanish, so it stays visible here, where a simple fish, which needs only 0.2, would be
    // hidden.
    AttackScene f(AttackKind(0.0f, 0.0425f)); // reeling step 0.85
    f.fish->transform().SetPosition({1.0f, -2.0f, 0.0f});
    f.catcher.transform().SetPosition({0.0f, -2.0f, 0.0f});
    f.fish->StartCatching(f.Catcher(), 1.0f);
    f.Frames(1, FishScene::Step);
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Catched) << "0.15 away is not close enough";
    EXPECT_TRUE(FishScene::Shown(*f.fish));

    // Far from the catcher, the fish cannot finish its reeling before the action turns it on the
    // submarine.
    f.fish->transform().SetPosition({0.0f, -2.0f, 5.0f});
    f.listener->FishStartAttackAction.Invoke(f.submarine.transform());
    EXPECT_EQ(f.fish->FishStatus(), FishStatus::Pursuiting);
    const float gap = f.Gap();
    f.Frames(1, FishScene::Step);
    // The pursuit goes on at 0.85 a step, not at the kind's own 0.0425.
    EXPECT_NEAR(gap - f.Gap(), 0.85f, 1e-4f);
}

TEST(AttackFishModel, TakesNoPlayerBonuses) {
    AttackScene f(AttackKind(1.0f, 0.01f));
    game::PlayerStatsData levels = f.Data();
    // Level 11 means (11 - 1) x 10 = 100 percent, which would double the experience from 10 to 20
    // and the first currency from 7 to 14 if this fish took bonuses.
    levels.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Bonus_Exp_Income)] = 11;
    levels.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Bonus_Resources_Income)] = 11;
    f.stats.StatsUpdatedAction.Invoke(levels);
    const game::GeneralFishData record = f.fish->GeneralFishData();
    EXPECT_EQ(record.Exp, 10);
    EXPECT_EQ(record.FishCurrencyDatas[0].Value, 7);
}

TEST(AttackFishModel, PlainFishDataIsACastErrorAndThePursuitEndsAtOnce) {
    testsupport::CapturedLog log;
    // The plain fish scene is used because AttackScene accepts attack kinds only, and the point
    // here is a fish whose data is not one.
    FishScene f;
    game::FishAreaSO plain = gametest::FishKind(1000.0f, 0.05f);
    auto& fish = f.AddFish<game::AttackFishModel>(f.Kind(plain));
    engine::GameObject& volume = f.scene.CreateGameObject("attack volume", &fish.transform());
    auto& listener = volume.AddComponent<game::AttackTriggerListener>();
    fish.SetTriggerListener(&listener);
    f.Begin();
    EXPECT_EQ(log.Count(engine::LogType::Error, "Cast error"), 1);
    fish.Init(f.Area());
    fish.StartCatching(f.Catcher(), 1.0f);
    fish.InterruptCatching();
    // The escape still turns the fish to pursuit; with plain data there is no pursuit time to wait
    // for, so the next frame frees it.
    EXPECT_EQ(fish.FishStatus(), FishStatus::Pursuiting);
    f.Frames(1);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free);
}

} // namespace
