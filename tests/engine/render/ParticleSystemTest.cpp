/*
 * Steps a scene by hand and checks when a particle system counts as playing, how far into its run
 * it is and how many times it was started. Time reaches the effect through Scene::Tick, so its
 * clock is scaled game time counted from Play. The fixture starts its scene before the test body
 * runs; the last test builds its own because playOnAwake has to be set before Start.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;

// An eighth is exact in binary, so eight frames add up to exactly 1 second with no rounding.
constexpr float Frame = 0.125f;

class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override {
        effect.durationSeconds = 1.0f;
        scene.Start();
    }

    // Must stay above effect, whose initialiser uses it.
    engine::Scene scene;
    ParticleSystem& effect = scene.CreateGameObject("effect").AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, NonLoopingPlaysForItsDurationOfGameTime) {
    scene.Tick(Frame); // played part way into the game, not at time zero
    effect.Play();
    for (int frame = 1; frame <= 7; ++frame) {
        scene.Tick(Frame);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(effect.IsPlaying());
        EXPECT_FLOAT_EQ(effect.PlaybackTime(), frame * Frame);
    }
    scene.Tick(Frame);
    EXPECT_FALSE(effect.IsPlaying()) << "exactly one second after Play";
    EXPECT_FLOAT_EQ(effect.PlaybackTime(), 0.0f);
}

TEST_F(ParticleSystemTest, TimeScaleStretchesTheDuration) {
    scene.time.timeScale = 0.5f;
    effect.Play();
    // At half speed a frame adds 0.0625: fifteen give 0.9375 and the sixteenth gives 1.
    for (int i = 0; i < 15; ++i)
        scene.Tick(Frame);
    EXPECT_TRUE(effect.IsPlaying());
    scene.Tick(Frame);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStoppedAndWrapsItsTime) {
    effect.looping = true;
    effect.Play();
    // Twenty frames are 2.5 seconds: two full loops and 0.5 over.
    for (int i = 0; i < 20; ++i)
        scene.Tick(Frame);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_NEAR(effect.PlaybackTime(), 0.5f, 1e-5f);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayRestartsFromTheBeginning) {
    effect.Play();
    for (int i = 0; i < 6; ++i)
        scene.Tick(Frame);
    effect.Play();
    EXPECT_EQ(effect.PlayCount(), 2);
    // Thirteen frames since the first Play make 1.625 seconds, but the seven since the second make
    // 0.875.
    for (int i = 0; i < 7; ++i)
        scene.Tick(Frame);
    EXPECT_TRUE(effect.IsPlaying()) << "a full duration counts from the second Play";
}

TEST_F(ParticleSystemTest, HiddenEffectStopsAndDoesNotStart) {
    effect.looping = true;
    effect.Play();
    effect.gameObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_FALSE(effect.IsPlaying());
    // A Play refused while hidden is not counted.
    EXPECT_EQ(effect.PlayCount(), 1);
}

TEST(ParticleSystem, PlayOnAwakeStartsWhenEnabled) {
    engine::Scene scene;
    auto& effect = scene.CreateGameObject("effect").AddComponent<ParticleSystem>();
    effect.playOnAwake = true;
    effect.looping = true;
    EXPECT_FALSE(effect.IsPlaying());
    scene.Start();
    EXPECT_TRUE(effect.IsPlaying());
    effect.SetEnabled(false);
    effect.SetEnabled(true);
    EXPECT_EQ(effect.PlayCount(), 2);
}

} // namespace
