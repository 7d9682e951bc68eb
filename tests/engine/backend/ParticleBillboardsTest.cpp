/*
 * Checks which billboards a particle effect yields at chosen playback times. SetUp configures one
 * effect in a scene, Advance ticks that scene, and Collect asks for the billboards alive at that
 * moment without ticking it. Most counts follow from the settings: eight particles a second, each
 * living one second, over a two-second run. The last test uses a fixed number of motes in a box
 * around the object instead.
 */
#include "engine/backend/ParticleBillboards.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::Billboard;
using engine::ParticleBillboards;
using engine::ParticleSystem;

// An eighth of a second is exact in binary, so ticks add up without rounding, and at 8 particles a
// second each tick brings one birth.
constexpr float Frame = 0.125f;

class ParticleBillboardsTest : public testing::Test {
protected:
    void SetUp() override {
        effect.emissionRate = 8.0f;
        effect.startLifetimeSeconds = 1.0f;
        effect.startSpeed = 2.0f;
        effect.startSize = 0.5f;
        effect.durationSeconds = 2.0f;
        effect.color = {0.5f, 0.8f, 1.0f, 1.0f};
        effect.transform().SetPosition({10.0f, -5.0f, 3.0f});
        scene.Start();
    }

    std::vector<Billboard> Collect() const {
        std::vector<Billboard> out;
        ParticleBillboards::Collect(effect, out);
        return out;
    }

    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(Frame);
    }

    engine::Scene scene;
    // Refers to a component made through scene, so scene must stay declared above it.
    ParticleSystem& effect = scene.CreateGameObject("effect").AddComponent<ParticleSystem>();
};

TEST_F(ParticleBillboardsTest, EmitsAtItsRateAndKeepsParticlesForTheirLifetime) {
    EXPECT_TRUE(Collect().empty()) << "nothing before Play";
    effect.Play();
    EXPECT_EQ(Collect().size(), 1u) << "the first particle leaves at once";
    Advance(4); // 0.5 s: particles from 0, 0.125 .. 0.5
    EXPECT_EQ(Collect().size(), 5u);
    Advance(8); // 1.5 s: only the last second's particles live
    std::vector<Billboard> alive = Collect();
    // Births at 0.5, 0.625 .. 1.5 s: both ends count, which makes nine rather than eight.
    EXPECT_EQ(alive.size(), 9u);
    for (const Billboard& p : alive) {
        float travelled = engine::Distance(p.centre, {10.0f, -5.0f, 3.0f});
        EXPECT_LE(travelled, 2.0f * 1.0f * 1.3f + 1e-4f);
        EXPECT_GE(p.centre.y, -5.0f - 1e-4f) << "particles rise from the object";
        EXPECT_GT(p.size, 0.0f);
        EXPECT_LE(p.size, 0.5f);
        EXPECT_GE(p.colour.w, 0.0f);
        EXPECT_LE(p.colour.w, 1.0f);
    }
    // The newest particle is at the origin at full size and opacity.
    EXPECT_FLOAT_EQ(alive.back().colour.w, 1.0f);
    EXPECT_FLOAT_EQ(alive.back().size, 0.5f);
}

TEST_F(ParticleBillboardsTest, StopsShowingWhenStoppedFinishedOrHidden) {
    effect.Play();
    Advance(4);
    effect.Stop();
    // These particles are at most 0.5 s old and have life left, but Stop removes them at once.
    EXPECT_TRUE(Collect().empty());
    effect.Play();
    Advance(16); // the 2 s duration has passed
    EXPECT_TRUE(Collect().empty());
    effect.Play();
    Advance(1);
    effect.gameObject().SetActive(false);
    EXPECT_TRUE(Collect().empty());
}

TEST_F(ParticleBillboardsTest, LoopingRepeatsItsParticlesWithoutAGapAtTheWrap) {
    effect.looping = true;
    effect.Play();
    Advance(12); // 1.5 s
    std::vector<Billboard> firstLoop = Collect();
    Advance(4);  // 2.0 s: the playback time wraps to zero
    // Eight were born from 1.0 to 1.875 s of the old loop, and one is born at the wrap.
    EXPECT_EQ(Collect().size(), 9u) << "the tail of the last loop is still there";
    Advance(12); // 3.5 s = 1.5 s into the second loop
    std::vector<Billboard> secondLoop = Collect();
    ASSERT_EQ(secondLoop.size(), firstLoop.size());
    // The comparison is exact, so any random spread has to come out the same for a given particle
    // in both loops.
    for (size_t i = 0; i < firstLoop.size(); ++i) EXPECT_EQ(secondLoop[i].centre, firstLoop[i].centre) << i;
}

TEST_F(ParticleBillboardsTest, ABusySystemIsCapped) {
    effect.emissionRate = 10000.0f;
    effect.Play();
    Advance(8);
    // About 10000 would be alive after one second, so the cap decides the count.
    EXPECT_EQ(Collect().size(), static_cast<size_t>(ParticleBillboards::MaxPerSystem));
    // The new rate applies to the whole result at once: particles from before the change vanish
    // too.
    effect.emissionRate = 0.0f;
    EXPECT_TRUE(Collect().empty());
}

} // namespace

namespace {

TEST_F(ParticleBillboardsTest, AFieldFillsItsBoxAndStaysPutInTheWorldAsTheBoxMoves) {
    effect.fieldCount = 60;
    effect.fieldSize = {20.0f, 8.0f, 20.0f};
    effect.startSpeed = 0.0f;
    effect.looping = true;
    effect.Play();
    const std::vector<Billboard> here = Collect();
    ASSERT_EQ(here.size(), 60u);
    const engine::Vector3 centre = effect.transform().Position();
    for (const Billboard& mote : here) {
        // The object sits at the box's centre, so offsets reach half the box's size: 10, 4 and 10.
        const engine::Vector3 offset = glm::abs(mote.centre - centre);
        EXPECT_LE(offset.x, 10.0f + 1e-3f);
        EXPECT_LE(offset.y, 4.0f + 1e-3f);
        EXPECT_LE(offset.z, 10.0f + 1e-3f);
    }
    // Moving the box a little keeps the motes that stay inside where they were in the world.
    effect.transform().SetPosition(centre + engine::Vector3(3.0f, 0.0f, 0.0f));
    const std::vector<Billboard> moved = Collect();
    ASSERT_EQ(moved.size(), 60u);
    int stayed = 0;
    for (size_t i = 0; i < here.size(); ++i) stayed += glm::length(moved[i].centre - here[i].centre) < 1e-3f ? 1 : 0;
    // A shift of 3 in a box 20 wide leaves about 15% behind, nine of 60; the bound of 36 allows
    // for uneven placing.
    EXPECT_GT(stayed, 60 * 6 / 10);
    EXPECT_LT(stayed, 60) << "the ones left behind wrap round to the box's far side";
}

} // namespace
