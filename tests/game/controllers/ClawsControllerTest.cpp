#include "game/controllers/ClawsController.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

// Frames of 1/8 s, exact in binary, so tween ends fall on known frames.
constexpr float Dt = 0.125f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// A boat with an origin point, one fish and one claw with its beam, the claw free (inactive).
struct ClawRig {
    engine::Scene scene;
    engine::GameObject& boat = scene.CreateGameObject("boat");
    engine::GameObject& origin = scene.CreateGameObject("origin", &boat.transform());
    engine::GameObject& fish = scene.CreateGameObject("fish");
    engine::GameObject& clawObject = scene.CreateGameObject("claw");
    game::ClawsController& claw = clawObject.AddComponent<game::ClawsController>();
    engine::Animator& animator = clawObject.AddComponent<engine::Animator>();
    engine::GameObject& beamObject = scene.CreateGameObject("beam");
    engine::LineRenderer& beam = beamObject.AddComponent<engine::LineRenderer>();
    std::vector<int32_t> disabled;

    ClawRig() {
        boat.transform().SetPosition({0.0f, 0.0f, 0.0f});
        origin.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        fish.transform().SetPosition({8.0f, 1.0f, 0.0f});
        claw.SetAnimator(&animator);
        claw.SetBeam(&beam);
        claw.SetScaleDuration(0.25f);
        claw.SetUnscaleDuration(0.5f);
        claw.SetMoveDuration(0.5f);
        claw.SetStartTransform(&origin.transform());
        claw.ClawDisabledAction.Add([this](int32_t id) { disabled.push_back(id); });
        clawObject.SetActive(false);
        beamObject.SetActive(false);
        scene.Start();
    }

    void Shoot() {
        clawObject.SetActive(true);
        claw.Catch(&fish.transform());
    }
    Vector3 ClawPosition() const { return clawObject.transform().Position(); }
};

TEST(ClawsController, CatchStartsAtTheOriginAndCoversAFractionOfTheRestEachFrame) {
    ClawRig rig;
    rig.clawObject.transform().SetPosition({-5.0f, -5.0f, -5.0f});
    rig.Shoot();
    // The first follow step runs inside Catch: from the origin (0,1,0) half way to the fish (8,1,0).
    ExpectNear(rig.ClawPosition(), {4.0f, 1.0f, 0.0f}, "inside Catch");
    EXPECT_EQ(rig.animator.TriggerCount(engine::Animator::StringToHash("Catch")), 1);
    EXPECT_TRUE(rig.beamObject.ActiveSelf());

    rig.scene.Tick(Dt);
    ExpectNear(rig.ClawPosition(), {6.0f, 1.0f, 0.0f}, "frame 1");
    // The fish moves on: the claw follows its current place.
    rig.fish.transform().SetPosition({6.0f, 1.0f, 4.0f});
    rig.scene.Tick(Dt);
    ExpectNear(rig.ClawPosition(), {6.0f, 1.0f, 2.0f}, "frame 2");

    // The claw looks along origin -> fish, and the beam runs from the origin to the claw.
    const Vector3 look = engine::Normalized(Vector3(6.0f, 0.0f, 4.0f));
    ExpectNear(rig.clawObject.transform().Forward(), look, "heading");
    ASSERT_EQ(rig.beam.PositionCount(), 2);
    ExpectNear(rig.beam.GetPosition(0), {0.0f, 1.0f, 0.0f}, "beam start");
    ExpectNear(rig.beam.GetPosition(1), rig.ClawPosition(), "beam end");
}

TEST(ClawsController, CatchGrowsToFullSizeOverTheScaleDuration) {
    ClawRig rig;
    rig.clawObject.transform().SetLocalScale(Vector3(0.0f));
    rig.Shoot();
    rig.scene.Tick(Dt);
    EXPECT_GT(rig.clawObject.transform().LocalScale().x, 0.0f);
    EXPECT_LT(rig.clawObject.transform().LocalScale().x, 1.0f);
    rig.scene.Tick(Dt);
    ExpectNear(rig.clawObject.transform().LocalScale(), Vector3(1.0f), "after 0.25 s");
}

TEST(ClawsController, ResetFliesBackToWhereTheOriginWasAndSwitchesOffWhenTheMoveEnds) {
    ClawRig rig;
    rig.Shoot();
    for (int i = 0; i < 4; ++i) rig.scene.Tick(Dt);
    const Vector3 home = rig.origin.transform().Position();
    rig.claw.ResetClaw();
    // The boat moves on after the reset: the claw still returns to the old place.
    rig.boat.transform().SetPosition({0.0f, 0.0f, 10.0f});

    // The move lasts 0.5 s = 4 frames; the shrink lasts 0.6 s.
    for (int i = 0; i < 3; ++i) {
        rig.scene.Tick(Dt);
        EXPECT_TRUE(rig.clawObject.ActiveSelf()) << "frame " << i + 1;
        EXPECT_TRUE(rig.disabled.empty());
    }
    rig.scene.Tick(Dt);
    EXPECT_FALSE(rig.clawObject.ActiveSelf());
    EXPECT_FALSE(rig.beamObject.ActiveSelf());
    EXPECT_EQ(rig.disabled, std::vector<int32_t>{rig.clawObject.InstanceId()});
    ExpectNear(rig.ClawPosition(), home, "at the old origin");
    EXPECT_GT(rig.clawObject.transform().LocalScale().x, 0.0f) << "switched off before the shrink ends";

    // Switched off, the claw no longer follows the fish.
    rig.scene.Tick(Dt);
    ExpectNear(rig.ClawPosition(), home, "stays put");
}

TEST(ClawsController, ReturningClawTrailsTowardItsFish) {
    ClawRig rig;
    rig.Shoot();
    rig.scene.Tick(Dt);
    const Vector3 start = rig.ClawPosition(); // where the move tween will begin
    const Vector3 home = rig.origin.transform().Position();
    const Vector3 fish = rig.fish.transform().Position();
    rig.claw.ResetClaw();
    rig.scene.Tick(Dt);
    // The move places the claw first, then the follow step pulls it half way to the fish.
    const Vector3 moved = start + (home - start) * engine::EvaluateEase(engine::Ease::OutQuad, 0.25f);
    ExpectNear(rig.ClawPosition(), moved + (fish - moved) * 0.5f, "first frame of the return");
}

TEST(ClawsController, EveryResetRaisesItsOwnDisabledEvent) {
    ClawRig rig;
    rig.Shoot();
    rig.claw.ResetClaw();
    rig.claw.ResetClaw();
    for (int i = 0; i < 6; ++i) rig.scene.Tick(Dt);
    EXPECT_EQ(rig.disabled.size(), 2u);
    EXPECT_FALSE(rig.clawObject.ActiveSelf());
}

} // namespace
