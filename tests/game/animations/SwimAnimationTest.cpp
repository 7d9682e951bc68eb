/*
 * Moves a fish through a scene at set speeds and checks the tail sway that the component writes
 * into the model's material. A helper steps position and scene together and adds up the phase, so
 * swims of equal length can be compared; a second test moves the fish while it is inactive and
 * expects no speed from it.
 */
#include "game/animations/SwimAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A swimmer two units long moving along z at `unitsPerSecond` for `seconds`.
struct Swimmer {
    engine::Scene scene;
    engine::GameObject& fish = scene.CreateGameObject("fish");
    engine::MeshRenderer& look = scene.CreateGameObject("model", &fish.transform()).AddComponent<engine::MeshRenderer>("fish");
    game::SwimAnimation& swim = fish.AddComponent<game::SwimAnimation>();

    Swimmer() {
        swim.SetRenderer(&look, 2.0f);
        scene.Start();
    }

    // Phase advanced over the swim, radians (unwrapped frame by frame).
    float Swim(float unitsPerSecond, float seconds) {
        float advanced = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            const float before = look.material.sway.phaseRadians;
            // The move comes before the tick so that the tick sees the frame's displacement, 1/30
            // of a unit at 2 units a second.
            fish.transform().SetPosition(fish.transform().Position() + engine::Vector3(0, 0, unitsPerSecond * Frame));
            scene.Tick(Frame);
            float step = look.material.sway.phaseRadians - before;
            // A drop means the phase wrapped past a full turn; adding 2 pi restores the step,
            // which holds while the tail advances less than one turn a frame.
            if (step < 0.0f) step += 2.0f * engine::Pi;
            advanced += step;
        }
        return advanced;
    }
};

TEST(SwimAnimation, TheTailBeatsFasterAndWiderWithSpeed) {
    Swimmer resting, cruising, racing;
    const float restPhase = resting.Swim(0.0f, 2.0f);
    const float cruisePhase = cruising.Swim(2.0f, 2.0f);
    const float racePhase = racing.Swim(8.0f, 2.0f);
    EXPECT_GT(restPhase, 0.0f) << "a resting fish still fans its tail";
    EXPECT_GT(cruisePhase, restPhase * 1.5f);
    EXPECT_GT(racePhase, cruisePhase * 1.5f);
    EXPECT_GT(resting.look.material.sway.amplitude, 0.0f);
    EXPECT_LT(resting.look.material.sway.amplitude, cruising.look.material.sway.amplitude);
    EXPECT_LT(cruising.look.material.sway.amplitude, racing.look.material.sway.amplitude);
    EXPECT_LE(racing.look.material.sway.amplitude, 0.2f) << "the swing stays a swing at any speed";
    EXPECT_NEAR(cruising.swim.Speed(), 1.0f, 0.05f) << "two units a second is one body length";
}

TEST(SwimAnimation, APutBackFishDoesNotCountTheJumpAsSpeed) {
    Swimmer swimmer;
    swimmer.Swim(0.0f, 0.5f);
    // Hidden, moved across the sea and shown again, as a respawn does.
    swimmer.fish.SetActive(false);
    // The jump is about 424 units; counted over one 1/60 s frame it would read as thousands of
    // body lengths a second.
    swimmer.fish.transform().SetPosition({300.0f, 0.0f, 300.0f});
    swimmer.fish.SetActive(true);
    swimmer.scene.Tick(Frame);
    EXPECT_LT(swimmer.swim.Speed(), 0.1f);
}

} // namespace
