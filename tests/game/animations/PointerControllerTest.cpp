/*
 * Drives three scene components with ticks and compares the resulting transforms and text. The
 * pointer tests share a rig that wires a controller to its target, arrow, canvas and text, then
 * starts the scene; placing the target and ticking once is enough to refresh the read-out, the
 * visibility and the facing. The remaining two tests build small scenes of their own for following
 * at an offset and for spinning.
 */
#include "game/animations/PointerController.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/animations/Follower.h"
#include "game/animations/RotationAnimation.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

/// A pointer at the origin, its target, arrow and read-out.
struct PointerRig {
    // The scene is declared first because the references below are initialised from it in
    // declaration order.
    engine::Scene scene;
    engine::GameObject& target = scene.CreateGameObject("target");
    engine::GameObject& pointer = scene.CreateGameObject("pointer");
    engine::GameObject& arrow = scene.CreateGameObject("arrow", &pointer.transform());
    engine::GameObject& readOut = scene.CreateGameObject("read-out");
    engine::Canvas& canvas = readOut.AddComponent<engine::Canvas>();
    engine::Text& text = scene.CreateGameObject("text", &readOut.transform()).AddComponent<engine::Text>();
    game::PointerController& controller = pointer.AddComponent<game::PointerController>();

    PointerRig() {
        controller.SetTargetTransform(&target.transform());
        controller.SetArrow(&arrow);
        controller.SetCanvas(&canvas);
        controller.SetCounterText(&text);
        scene.Start();
    }
    void At(engine::Vector3 place) {
        target.transform().SetPosition(place);
        scene.Tick(1.0f / 60.0f);
    }
};

TEST(PointerController, ReadsThreeMetresAUnitAndVanishesWithinTheMinimumDistance) {
    struct Case {
        engine::Vector3 target;
        const char* text;
        bool shown;
    };
    PointerRig rig;
    // The cut-off tests the distance, not the printed text: 2 and 2.01 units both read 6.0m, yet
    // only the second is shown. The text is updated while hidden too, and the last case shows that
    // height counts towards the distance.
    for (const Case& c : {Case{{0, 0, 12}, "36.0m", true}, Case{{0, 0, 2}, "6.0m", false},
                          Case{{0, 0, 2.01f}, "6.0m", true}, Case{{0, 2, 0}, "6.0m", false}}) {
        SCOPED_TRACE(c.text);
        rig.At(c.target);
        EXPECT_EQ(rig.text.text, c.text);
        EXPECT_EQ(rig.canvas.IsEnabled(), c.shown);
        EXPECT_EQ(rig.arrow.ActiveSelf(), c.shown);
    }
}

TEST(PointerController, ReadOutFollowsTheTenthTheDistanceRoundsTo) {
    // One after another: a move within a tenth keeps the text, one past the half-way mark changes it, and a
    // value exactly half-way rounds to the even tenth.
    struct Case {
        float distance;
        const char* text;
    };
    PointerRig rig;
    // 12.02 units make 36.06 m and print 36.1m; 0.75 make 2.25 and go down to 2.2m, while 0.25
    // make 0.75 and go up to 0.8m. One rig serves the whole list, so the order of the cases
    // matters.
    for (const Case& c : {Case{12.0f, "36.0m"}, Case{12.01f, "36.0m"}, Case{12.02f, "36.1m"}, Case{0.75f, "2.2m"},
                          Case{0.76f, "2.3m"}, Case{0.25f, "0.8m"}, Case{0.24f, "0.7m"}, Case{0.0f, "0.0m"}}) {
        SCOPED_TRACE(c.text);
        rig.At({0, 0, c.distance});
        EXPECT_EQ(rig.text.text, c.text);
    }
}

TEST(PointerController, ReadOutIsWhatPrintingTheMetresToATenthGives) {
    // Distances near and far, up, down and back over tenths, their halves among them.
    PointerRig rig;
    for (int step = 0; step < 4000; ++step) {
        // 7919 and 4001 share no factor, so the steps visit 4000 different multiples of 0.0125 in
        // scattered order, within 0 to 50 units; step 1 gives 3918, or 48.975 units. Every third
        // step adds 1000 to reach far distances.
        const float distance = static_cast<float>((step * 7919) % 4001) * 0.0125f + (step % 3 == 0 ? 1000.0f : 0.0f);
        rig.At({0, 0, distance});
        char expected[32];
        // The product is taken in float and only then widened, so the expected text rounds the
        // float value, not a more exact double product.
        std::snprintf(expected, sizeof expected, "%.1fm", static_cast<double>(distance * 3.0f));
        ASSERT_EQ(rig.text.text, expected) << distance;
    }
}

TEST(PointerController, TurnsToFaceItsTarget) {
    PointerRig rig;
    rig.At({10, 0, 0});
    const engine::Vector3 forward = rig.pointer.transform().Rotation() * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST(Follower, KeepsItsOffsetEveryPhysicsStepAndItsOwnTurn) {
    engine::Scene scene;
    engine::GameObject& leader = scene.CreateGameObject("leader");
    engine::GameObject& follower = scene.CreateGameObject("follower");
    follower.transform().SetEulerAngles({0, 30, 0});
    auto& follow = follower.AddComponent<game::Follower>();
    follow.SetTarget(&leader.transform());
    follow.SetOffset({0, 3, 1});
    scene.Start();
    leader.transform().SetPosition({5, 0, -2});
    scene.Tick(0.02f);
    EXPECT_EQ(follower.transform().Position(), engine::Vector3(5, 3, -1));
    EXPECT_NEAR(follower.transform().EulerAngles().y, 30.0f, 1e-3f);
}

TEST(RotationAnimation, TurnsAtItsSpeedAboutItsOwnAxis) {
    engine::Scene scene;
    engine::GameObject& spinner = scene.CreateGameObject("spinner");
    spinner.transform().SetEulerAngles({90, 0, 0}); // its own y axis now lies along the world's z
    spinner.AddComponent<game::RotationAnimation>();
    scene.Start();
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    // 50 degrees a second about its own up axis.
    const engine::Vector3 up = spinner.transform().Rotation() * engine::Vector3(0, 1, 0);
    // The initial tilt about x leaves the right axis on world x, so right.x is the cosine of the
    // angle turned in one second. The clamp keeps a rounding overshoot from making acos return
    // NaN.
    const engine::Vector3 right = spinner.transform().Rotation() * engine::Vector3(1, 0, 0);
    EXPECT_NEAR(glm::dot(up, engine::Vector3(0, 0, 1)), 1.0f, 1e-4f) << "the axis stays put";
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(right.x, -1.0f, 1.0f))), 50.0f, 0.1f);
}

} // namespace
