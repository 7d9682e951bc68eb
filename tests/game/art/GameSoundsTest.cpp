/*
 * Asks the clip library for samples at a given rate and judges the resulting waveforms: length,
 * loudness, quiet edges, repeatability and a smooth loop for the music. Samples are fetched by
 * name and rate, and an unknown name or a zero rate is expected to give an empty result rather
 * than an error.
 */
#include "game/art/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Rate = 22050;

TEST(GameSounds, EveryClipIsAudibleUnclippedAndAsLongAsListed) {
    const engine::ClipLibrary clips = game::art::BuildClipLibrary();
    const std::vector<std::string> names = clips.Names();
    for (const char* required : {"bubble_1", "bubble_6", "sonar", "cargo_full", "cargo_delivered", "reward", "coin",
                                 "click", "claw", "bite", "death", "level_up", "purchase", "wall_open", "music"}) {
        EXPECT_TRUE(clips.Has(required)) << required;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<float> samples = clips.Samples(name, Rate);
        // Two samples of slack, about 0.09 ms, allow for rounding the length to whole samples.
        EXPECT_NEAR(static_cast<float>(samples.size()) / Rate, clips.LengthOf(name), 2.0f / Rate);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        // Each clip leaves headroom, so a few at once stay under the mixer's limit.
        EXPECT_LE(peak, 0.8f);
        EXPECT_GT(peak, 0.3f);
        // This is the mean square, so 1e-4 means an RMS level of 0.01; it catches a clip with one
        // loud peak and near silence elsewhere.
        EXPECT_GT(energy / static_cast<double>(samples.size()), 1e-4);
        // Short effects start and end quietly, so they do not click.
        if (name != "music") {
            EXPECT_LT(std::abs(samples.front()), 0.05f);
            EXPECT_LT(std::abs(samples.back()), 0.05f);
        }
    }
}

TEST(GameSounds, SameNameAndRateGiveTheSameSamples) {
    const engine::ClipLibrary clips = game::art::BuildClipLibrary();
    EXPECT_EQ(clips.Samples("sonar", Rate), clips.Samples("sonar", Rate));
    EXPECT_EQ(clips.Samples("bite", Rate), clips.Samples("bite", Rate));
    EXPECT_NE(clips.Samples("bubble_1", Rate), clips.Samples("bubble_2", Rate));
    // 44100 is exactly twice Rate, so the same clip has to hold exactly twice the samples.
    EXPECT_EQ(clips.Samples("sonar", 44100).size(), clips.Samples("sonar", Rate).size() * 2);
    EXPECT_TRUE(clips.Samples("sonar", 0).empty());
    EXPECT_TRUE(clips.Samples("no_such_clip", Rate).empty());
    EXPECT_EQ(clips.LengthOf("no_such_clip"), 0.0f);
}

TEST(GameSounds, MusicLoopsWithoutASeam) {
    const std::vector<float> music = game::art::BuildClipLibrary().Samples("music", Rate);
    // With two samples the only step would equal the jump from last to first and the comparison
    // below would pass trivially; an empty vector has no front or back to read.
    ASSERT_GT(music.size(), 2u);
    // The jump from the last sample to the first is no bigger than the usual step between samples.
    float largestStep = 0.0f;
    for (size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
    EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

} // namespace
