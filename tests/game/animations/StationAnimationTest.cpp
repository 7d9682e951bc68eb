#include "game/animations/StationAnimation.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "game/world/StationAnimatorBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float Frame = 1.0f / 60.0f;

/// A station built as the world builds one, with its model at scale 2.
struct StationRig {
    engine::Scene scene;
    engine::GameObject& station = scene.CreateGameObject("station");
    engine::GameObject& model = scene.CreateGameObject("model", &station.transform());
    engine::Animator& animator = [this]() -> engine::Animator& {
        model.transform().SetLocalScale(engine::Vector3(2.0f));
        return game::BuildStationAnimator(station, model.transform());
    }();

    StationRig() { scene.Start(); }
    /// The largest model scale seen over `seconds` of frames.
    float Play(float seconds) {
        float largest = 0.0f;
        for (float t = 0.0f; t < seconds; t += Frame) {
            scene.Tick(Frame);
            largest = std::max(largest, model.transform().LocalScale().x);
        }
        return largest;
    }
};

TEST(StationAnimation, ArrivingSwellsTheModelOnceAndItSettlesAtItsOwnSize) {
    StationRig rig;
    EXPECT_EQ(rig.animator.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(rig.Play(0.5f), 2.0f) << "an idle station stays still";

    rig.animator.SetTrigger("Enter");
    EXPECT_EQ(rig.animator.CurrentState(), "Open");
    float largest = rig.Play(0.1f);
    // Arriving again mid-swell must not start a punch from the swollen size.
    rig.animator.SetTrigger("Exit");
    largest = std::max(largest, rig.Play(Frame));
    rig.animator.SetTrigger("Enter");
    largest = std::max(largest, rig.Play(1.0f));
    EXPECT_GT(largest, 2.1f);
    EXPECT_FLOAT_EQ(rig.model.transform().LocalScale().x, 2.0f);

    rig.animator.SetTrigger("Exit");
    EXPECT_EQ(rig.animator.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(rig.Play(1.0f), 2.0f) << "leaving plays no swell";
}

} // namespace
