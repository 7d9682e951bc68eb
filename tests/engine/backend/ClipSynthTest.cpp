/*
 * Checks the sounds that are synthesised in code from a clip name and a sample rate. The tests
 * render the listed clips and measure their length, loudness and edges. They also check that
 * rendering is repeatable, that the music joins end to start, and that loosely spelled names
 * resolve to a canonical one.
 */
#include "engine/backend/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::ClipSynth;

constexpr int Rate = 22050;

TEST(ClipSynth, EveryKnownClipIsAudibleUnclippedAndAsLongAsListed) {
    std::vector<ClipSynth::Known> clips = ClipSynth::KnownClips();
    for (const char* required : {"bubble_1", "bubble_6", "sonar", "cargo_full", "cargo_delivered", "reward", "music"}) {
        EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const auto& k) { return k.name == required; })) << required;
    }
    for (const ClipSynth::Known& clip : clips) {
        SCOPED_TRACE(clip.name);
        std::vector<float> samples = ClipSynth::Render(clip.name, Rate);
        // Sample count over rate is the rendered length in seconds; two samples of slack allow for
        // rounding.
        EXPECT_NEAR(static_cast<float>(samples.size()) / Rate, clip.lengthSeconds, 2.0f / Rate);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 0.8f);
        EXPECT_GT(peak, 0.3f);
        // A mean square above 0.001 is an RMS level of about 0.03, so a clip with one loud spike
        // in near silence fails even when its peak is in range.
        EXPECT_GT(energy / static_cast<double>(samples.size()), 1e-3);
        // Short effects start and end quietly, so they do not click.
        if (clip.name != "music") {
            EXPECT_LT(std::abs(samples.front()), 0.05f);
            EXPECT_LT(std::abs(samples.back()), 0.05f);
        }
    }
}

TEST(ClipSynth, SameNameAndRateGiveTheSameSamples) {
    EXPECT_EQ(ClipSynth::Render("sonar", Rate), ClipSynth::Render("sonar", Rate));
    EXPECT_NE(ClipSynth::Render("bubble_1", Rate), ClipSynth::Render("bubble_2", Rate));
    EXPECT_EQ(ClipSynth::Render("sonar", 44100).size(), ClipSynth::Render("sonar", Rate).size() * 2);
}

TEST(ClipSynth, MusicLoopsWithoutASeam) {
    std::vector<float> music = ClipSynth::Render("music", Rate);
    // front() and back() need a non-empty vector, and the loop needs neighbouring samples to find
    // a usual step.
    ASSERT_GT(music.size(), 2u);
    // The jump from the last sample to the first is no bigger than the usual step between samples.
    float largestStep = 0.0f;
    for (size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
    EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

TEST(ClipSynth, NamesAreMatchedLooselyAndUnknownOnesAreSilent) {
    const std::pair<const char*, const char*> cases[] = {
        {"Bubble_blow_3", "bubble_3"}, {"BUBBLE-2", "bubble_2"},    {"Cargo_full", "cargo_full"},
        {"Cargo delivered", "cargo_delivered"}, {"delivery", "cargo_delivered"}, {"sonar_ping", "sonar"},
        {"music", "music"},           {"bubble_9", ""},            {"", ""},
        {"../sonar", ""},
    };
    for (const auto& [name, canonical] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ClipSynth::Canonical(name), canonical);
        // Samples come back exactly when the name resolves: "BUBBLE-2" renders as bubble_2, while
        // "bubble_9" and "../sonar" give nothing.
        EXPECT_EQ(ClipSynth::Render(name, Rate).empty(), std::string(canonical).empty());
    }
    EXPECT_TRUE(ClipSynth::Render("sonar", 0).empty());
}

} // namespace
