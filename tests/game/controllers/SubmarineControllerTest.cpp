#include "game/controllers/SubmarineController.h"

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/utils/UpgradesCalculator.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

// One frame of this length runs exactly one physics step.
constexpr float Step = 0.02f;
// The velocity follows its target by this share per step (fixed step × acceleration factor 0.6).
constexpr float Blend = Step * 0.6f;

float SignedRoll(const engine::Transform& model) {
    const float roll = model.EulerAngles().z;
    return roll > 180.0f ? roll - 360.0f : roll;
}

/// The submarine with its body, model and joystick (no dead zone, gamepad only), the idle and
/// running cameras behind a camera switch, and the station at (0, -7, 5); on the progress scene,
/// so the stats manager announces a fresh player's record at start.
struct SubmarineRig : gametest::ProgressFixture {
    engine::GameObject& sub = scene.CreateGameObject("submarine");
    engine::Rigidbody& body = sub.AddComponent<engine::Rigidbody>();
    engine::GameObject& model = scene.CreateGameObject("model", &sub.transform());
    engine::Joystick& stick = scene.CreateGameObject("joystick").AddComponent<engine::Joystick>();
    engine::GameObject& base = scene.CreateGameObject("station");
    engine::GameObject& idleCamera = scene.CreateGameObject("idle camera");
    engine::GameObject& runCamera = scene.CreateGameObject("run camera");
    game::CameraSwitchController& cameras = scene.CreateGameObject("cameras").AddComponent<game::CameraSwitchController>();
    game::SubmarineController& controller = sub.AddComponent<game::SubmarineController>();

    SubmarineRig() {
        stick.deadZone = 0.0f;
        stick.acceptKeyboard = false;
        base.transform().SetPosition({0.0f, -7.0f, 5.0f});
        cameras.SetCameraIdle(&idleCamera);
        cameras.SetCameraRun(&runCamera);
        controller.SetJoystick(&stick);
        controller.SetRb(&body);
        controller.SetBaseTransform(&base.transform());
        controller.SetChildTransform(&model.transform());
        controller.SetCameraSwitchController(&cameras);
        controller.SetCameraSwitchThreshold(1.0f);
    }

    void Begin() { scene.Start(); }

    /// One physics step with the stick at `axes` (clamped to the unit circle by the joystick).
    void Run(Vector2 axes, int steps = 1) {
        engine::InputState input;
        input.gamepadLeftStick = axes;
        engine::UISystem::Of(scene).SetInput(input);
        for (int i = 0; i < steps; ++i) scene.Tick(Step);
    }

    engine::Transform& Model() { return model.transform(); }
    /// Full-throttle speed along an axis, units per second.
    float TopSpeed() const { return Step * controller.CurrentSpeed(); }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SubmarineController, SpeedFollowsTheSpeedUpgradesOfEveryStatsEvent) {
    SubmarineRig rig;
    rig.Begin();
    // The stats manager's start event has set the fresh player's speed (levels 1, boat level as saved).
    const game::PlayerStatsData& fresh = rig.Data();
    const float freshSpeed = 1200.0f *
                             (game::UpgradesCalculator::GetSpeed(1).value +
                              game::UpgradesCalculator::GetExtraSpeed(1, fresh.BoatLevel()).value) /
                             15.0f;
    EXPECT_FLOAT_EQ(rig.controller.CurrentSpeed(), freshSpeed);

    game::PlayerStatsData upgraded;
    upgraded.SetBoatLevel(2);
    upgraded.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Speed)] = 6;
    upgraded.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Extra_Speed)] = 3;
    rig.stats.StatsUpdatedAction.Invoke(upgraded);
    const float expected = 1200.0f *
                           (game::UpgradesCalculator::GetSpeed(6).value +
                            game::UpgradesCalculator::GetExtraSpeed(3, 2).value) /
                           15.0f;
    EXPECT_FLOAT_EQ(rig.controller.CurrentSpeed(), expected);
    EXPECT_GT(expected, freshSpeed);
}

TEST(SubmarineController, VelocityBlendsTowardTheTargetEveryStepOnAllAxes) {
    SubmarineRig rig;
    rig.Begin();
    rig.body.velocity = {0.0f, 5.0f, 0.0f};
    const float top = rig.TopSpeed();
    Vector3 expected = rig.body.velocity;
    for (int i = 0; i < 5; ++i) {
        // Each step starts from where the body ended (the physics may not change a free body).
        const Vector3 before = rig.body.velocity;
        rig.Run({1.0f, 0.0f});
        expected = before + (Vector3(top, 0.0f, 0.0f) - before) * Blend;
        ExpectNear(rig.body.velocity, expected, 1e-5f, "step");
    }
    // Vertical velocity decays toward 0 with the same factor.
    EXPECT_NEAR(rig.body.velocity.y, 5.0f * std::pow(1.0f - Blend, 5.0f), 1e-4f);
}

TEST(SubmarineController, StickAtRestDecaysTheVelocityByAFactorPerStepWithoutEverStopping) {
    SubmarineRig rig;
    rig.Begin();
    rig.body.velocity = {10.0f, 0.0f, -4.0f};
    rig.Run({0.0f, 0.0f});
    ExpectNear(rig.body.velocity, Vector3(10.0f, 0.0f, -4.0f) * (1.0f - Blend), 1e-5f, "one step");
    rig.Run({0.0f, 0.0f}, 199);
    const float factor = std::pow(1.0f - Blend, 200.0f);
    ExpectNear(rig.body.velocity, Vector3(10.0f, 0.0f, -4.0f) * factor, 1e-3f, "200 steps");
    EXPECT_GT(rig.body.velocity.x, 0.0f);
}

TEST(SubmarineController, ThrottleIsTheLargerAxisSoADiagonalRunsSlower) {
    SubmarineRig rig;
    rig.Begin();
    const float top = rig.TopSpeed();
    struct Case {
        const char* name;
        Vector2 axes;
        Vector3 direction;
        float throttle;
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"along +z", {0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 1.0f},
        {"along -x", {-1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 1.0f},
        // The joystick limits the stick to the unit circle: both axes about 0.71.
        {"full push at 45 degrees", {1.0f, 1.0f}, {diagonal, 0.0f, diagonal}, diagonal},
        {"half push, mostly right", {0.5f, 0.25f}, engine::Normalized(Vector3(0.5f, 0.0f, 0.25f)), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.body.velocity = Vector3(0.0f);
        rig.Run(c.axes);
        ExpectNear(rig.body.velocity, c.direction * (c.throttle * top * Blend), 1e-5f, "first step from rest");
    }
}

TEST(SubmarineController, AxisOfExactlyOneHundredthCountsAsAtRest) {
    SubmarineRig rig;
    rig.Begin();
    rig.Run({0.01f, 0.0f});
    // At rest: pitch 0, yaw kept (0), the roll rocks with sin(fixed time) / 0.1.
    const float roll = std::sin(Step) / 0.1f;
    EXPECT_NEAR(SignedRoll(rig.Model()), roll, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(0.0f, rig.Model().EulerAngles().y), 0.0f, 1e-3f);

    SubmarineRig steering;
    steering.Begin();
    steering.Run({0.0101f, 0.0f});
    // Steering: the model turns a tenth of the way toward +x (yaw 90), then banks right.
    const float yaw = steering.Model().EulerAngles().y;
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LT(yaw, 15.0f);
    EXPECT_LT(SignedRoll(steering.Model()), 0.0f);
}

TEST(SubmarineController, AtRestTheModelKeepsItsYawLevelsItsPitchAndRocksTenDegrees) {
    SubmarineRig rig;
    rig.Model().SetEulerAngles({12.0f, 200.0f, 25.0f});
    rig.Begin();
    float lowest = 0.0f;
    float highest = 0.0f;
    // 2π seconds of game time: one full rocking period.
    for (int i = 0; i < 315; ++i) {
        rig.Run({0.0f, 0.0f});
        const Vector3 euler = rig.Model().EulerAngles();
        EXPECT_NEAR(engine::DeltaAngle(0.0f, euler.x), 0.0f, 1e-2f);
        ASSERT_NEAR(engine::DeltaAngle(200.0f, euler.y), 0.0f, 1e-2f);
        const float roll = SignedRoll(rig.Model());
        EXPECT_NEAR(roll, std::sin(static_cast<float>(i + 1) * Step) / 0.1f, 1e-2f);
        lowest = std::min(lowest, roll);
        highest = std::max(highest, roll);
    }
    EXPECT_NEAR(highest, 10.0f, 0.01f);
    EXPECT_NEAR(lowest, -10.0f, 0.01f);
}

TEST(SubmarineController, BobbingAddsTheSineStepOnTopOfTheModelHeightEveryStep) {
    SubmarineRig rig;
    rig.Model().SetPosition({1.0f, 2.0f, 3.0f});
    rig.Begin();
    float expected = 2.0f;
    for (int i = 1; i <= 50; ++i) {
        rig.Run({0.0f, 0.0f});
        expected += std::sin(static_cast<float>(i) * Step * 2.5f) / 350.0f;
    }
    // Fifty steps of the integral of the sine: well above the start, not a set offset.
    EXPECT_NEAR(rig.Model().Position().y, expected, 1e-4f);
    EXPECT_GT(rig.Model().Position().y - 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(rig.Model().Position().x, 1.0f);
    EXPECT_FLOAT_EQ(rig.Model().Position().z, 3.0f);
}

TEST(SubmarineController, TurningBanksIntoTheTurnAndLevelsOutRunningStraight) {
    SubmarineRig rig;
    rig.Begin();
    // Pushing right from yaw 0: yaw grows (a right turn), the model leans right (negative roll).
    rig.Run({1.0f, 0.0f}, 10);
    EXPECT_GT(rig.Model().EulerAngles().y, 45.0f);
    const float bankedRight = SignedRoll(rig.Model());
    EXPECT_LT(bankedRight, -5.0f);
    EXPECT_GE(bankedRight, -30.0f);
    // The model's right side is the low one.
    EXPECT_LT(rig.Model().Right().y, 0.0f);

    // Long on the same heading: the yaw settles, the bank eases back to level.
    rig.Run({1.0f, 0.0f}, 200);
    EXPECT_NEAR(rig.Model().EulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(SignedRoll(rig.Model()), 0.0f, 0.5f);
}

TEST(SubmarineController, ReversingATurnWhileLeaningBanksTheOtherWayAtOnce) {
    SubmarineRig rig;
    // Heading right (yaw 90) and leaning right (roll -20).
    rig.Model().SetEulerAngles({0.0f, 90.0f, -20.0f});
    rig.Begin();
    const float before = SignedRoll(rig.Model());
    // Forward: the yaw falls toward 0, a left turn.
    rig.Run({0.0f, 1.0f});
    EXPECT_LT(engine::DeltaAngle(90.0f, rig.Model().EulerAngles().y), -0.5f);
    EXPECT_GT(SignedRoll(rig.Model()), before);
}

TEST(SubmarineController, CrossingNorthKeepsTheTurnsDirection) {
    struct Case {
        const char* name;
        float startYaw;
        Vector2 axes;
        bool leansLeft;
    };
    // A tenth of the way toward the heading takes the yaw across 0/360 in the first step.
    const Case cases[] = {
        {"left turn from 2 toward 315", 2.0f, {-1.0f, 1.0f}, true},
        {"right turn from 358 toward 45", 358.0f, {1.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubmarineRig rig;
        rig.Model().SetEulerAngles({0.0f, c.startYaw, 0.0f});
        rig.Begin();
        rig.Run(c.axes);
        const float yaw = rig.Model().EulerAngles().y;
        ASSERT_TRUE(c.leansLeft ? yaw > 300.0f : yaw < 60.0f) << "the step did not cross north: " << yaw;
        const float roll = SignedRoll(rig.Model());
        if (c.leansLeft) {
            EXPECT_GT(roll, 0.5f);
        } else {
            EXPECT_LT(roll, -0.5f);
        }
    }
}

TEST(SubmarineController, YawChangeOfExactlyHalfADegreeCountsAsRunningStraight) {
    // No steering interpolation, so the step's yaw change is exactly the one set up below.
    struct Case {
        const char* name;
        float change;
        bool exact;      // 0.5 is a float; 0.6 is not, so it is only approached
        float rollAfter; // from roll 20: a tenth toward 0 (levelling) or toward -30 (banking right)
    };
    const Case cases[] = {
        {"0.5 degrees: levels out", 0.5f, true, 18.0f},
        {"0.6 degrees: banks right", 0.6f, false, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubmarineRig rig;
        rig.controller.SetRotLerpSpeed(0.0f);
        rig.Model().SetEulerAngles({0.0f, 10.0f, 0.0f});
        rig.Begin();
        const float previous = rig.controller.PrevYRot();
        // Nudge the yaw until the model's own Euler reading differs from the previous one by `change`.
        float yaw = previous + c.change;
        float delta = 0.0f;
        for (int i = 0; i < 200; ++i) {
            rig.Model().SetEulerAngles({0.0f, yaw, 20.0f});
            delta = engine::DeltaAngle(previous, rig.Model().EulerAngles().y);
            if (delta == c.change || (!c.exact && std::fabs(delta - c.change) < 1e-4f)) break;
            yaw = std::nextafter(yaw, delta < c.change ? 360.0f : 0.0f);
        }
        if (c.exact) {
            ASSERT_EQ(delta, c.change);
        } else {
            ASSERT_NEAR(delta, c.change, 1e-4f);
        }
        rig.Run({0.0f, 1.0f});
        EXPECT_NEAR(SignedRoll(rig.Model()), c.rollAfter, 0.3f);
    }
}

TEST(SubmarineController, CamerasFollowWhetherTheSpeedIsAtOrBelowTheThreshold) {
    SubmarineRig rig;
    rig.Begin();
    rig.Run({0.0f, 0.0f});
    EXPECT_TRUE(rig.idleCamera.ActiveSelf());
    EXPECT_FALSE(rig.runCamera.ActiveSelf());

    // Speed after n steps from rest: top × (1 − (1 − blend)^n); it passes 1 unit/s after a few steps.
    int steps = 0;
    while (!rig.runCamera.ActiveSelf() && steps < 50) {
        rig.Run({0.0f, 1.0f});
        ++steps;
        if (!rig.runCamera.ActiveSelf()) {
            EXPECT_LE(glm::length(rig.body.velocity), 1.0f);
        }
    }
    EXPECT_GT(glm::length(rig.body.velocity), 1.0f);
    EXPECT_FALSE(rig.idleCamera.ActiveSelf());

    // Letting go: the running camera stays until the speed has decayed to the threshold.
    while (glm::length(rig.body.velocity) * (1.0f - Blend) > 1.0f) {
        rig.Run({0.0f, 0.0f});
        ASSERT_TRUE(rig.runCamera.ActiveSelf());
    }
    rig.Run({0.0f, 0.0f});
    EXPECT_TRUE(rig.idleCamera.ActiveSelf());
    EXPECT_FALSE(rig.runCamera.ActiveSelf());
}

TEST(SubmarineController, RestoreSubmarineMovesToTheStationKeepingHeightAndMomentum) {
    SubmarineRig rig;
    rig.sub.transform().SetPosition({50.0f, 3.0f, 40.0f});
    rig.Model().SetLocalPosition({0.0f, 0.5f, 0.0f});
    rig.Begin();
    rig.body.velocity = {10.0f, 0.0f, 0.0f};
    rig.controller.RestoreSubmarine();
    ExpectNear(rig.sub.transform().Position(), {0.0f, 3.0f, 5.0f}, 1e-6f, "at the station, same height");
    ExpectNear(rig.body.velocity, {10.0f, 0.0f, 0.0f}, 1e-6f, "momentum kept");
    ExpectNear(rig.Model().LocalPosition(), {0.0f, 0.5f, 0.0f}, 1e-6f, "model untouched");

    rig.Run({0.0f, 0.0f});
    // Still drifting away from the station while the blend slows it.
    EXPECT_GT(rig.sub.transform().Position().x, 0.1f);
}

} // namespace
