#include "engine/backend/SoftwareMixer.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::SoftwareMixer;
using Request = SoftwareMixer::Request;

constexpr int Rate = 8000;

// Two clips of the mixer's own: a short click and a long decaying ping.
engine::ClipLibrary TestClips() {
    engine::ClipLibrary clips;
    clips.Add("click", 0.05f, [](int rate) {
        std::vector<float> out = engine::synth::Silence(0.05f, rate);
        engine::synth::Add(out, rate, 0.0f, 0.05f, false, [](float t) { return engine::synth::Envelope(t, 0.001f, 0.008f) * std::sin(11309.7f * t); });
        engine::synth::Normalise(out, 0.5f);
        return out;
    });
    clips.Add("sonar", 2.4f, [](int rate) {
        std::vector<float> out = engine::synth::Silence(2.4f, rate);
        engine::synth::Add(out, rate, 0.0f, 2.4f, false, [](float t) { return engine::synth::Envelope(t, 0.006f, 0.45f) * std::sin(7414.2f * t); });
        engine::synth::Normalise(out, 0.6f);
        return out;
    });
    return clips;
}

class SoftwareMixerTest : public testing::Test {
protected:
    // Mixes `frames` and returns the left channel (both channels carry the same mono mix).
    std::vector<float> Mix(int frames) {
        std::vector<float> stereo(static_cast<size_t>(frames) * 2, 99.0f);
        mixer.Mix(stereo.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(stereo[static_cast<size_t>(i) * 2], stereo[static_cast<size_t>(i) * 2 + 1]);
            left.push_back(stereo[static_cast<size_t>(i) * 2]);
        }
        return left;
    }

    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        return peak;
    }

    const engine::ClipLibrary clips = TestClips();
    SoftwareMixer mixer{Rate, clips};
    const std::vector<float> click = clips.Samples("click", Rate);
    const std::vector<float> sonar = clips.Samples("sonar", Rate);
};

TEST_F(SoftwareMixerTest, ANewVoicePlaysItsClipAtItsGainFromTheStart) {
    mixer.Sync({{1, "sonar", 0.0f, 0.5f, false}});
    std::vector<float> out = Mix(400);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], sonar[i] * 0.5f, 1e-6f) << i;
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(SoftwareMixerTest, SilenceWithoutVoicesAndForUnknownClips) {
    EXPECT_EQ(Peak(Mix(64)), 0.0f);
    mixer.Sync({{1, "no_such_clip", 0.0f, 1.0f, false}});
    EXPECT_EQ(Peak(Mix(64)), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(SoftwareMixerTest, AVoiceTheGameDropsFadesOutWithoutAClick) {
    mixer.Sync({{1, "sonar", 0.0f, 1.0f, false}});
    Mix(200);
    mixer.Sync({});
    std::vector<float> fade = Mix(200);
    // The gain glides to zero over ten milliseconds (80 samples here), then the voice is silent.
    for (size_t i = 1; i < 80; ++i) EXPECT_LE(std::abs(fade[i]), std::abs(sonar[200 + i]) + 1e-6f);
    EXPECT_EQ(Peak({fade.begin() + 81, fade.end()}), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(SoftwareMixerTest, AFinishedVoiceStillListedIsNotPlayedAgain) {
    // The game may list a voice a little longer than its samples last (game time against real time).
    const Request request{7, "click", 0.0f, 1.0f, false};
    mixer.Sync({request});
    Mix(static_cast<int>(click.size()) + 10);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    mixer.Sync({request});
    EXPECT_EQ(Peak(Mix(64)), 0.0f);
    // A new id for the same clip is a new sound.
    mixer.Sync({{8, "click", 0.0f, 1.0f, false}});
    EXPECT_GT(Peak(Mix(64)), 0.0f);
}

TEST_F(SoftwareMixerTest, LoopingVoicesWrapAndLateJoinersFadeIn) {
    mixer.Sync({{1, "click", 0.0f, 1.0f, true}});
    std::vector<float> out = Mix(static_cast<int>(click.size()) * 2);
    for (size_t i = 0; i < click.size(); ++i) ASSERT_NEAR(out[click.size() + i], click[i], 1e-6f) << i;

    SoftwareMixer late(Rate, clips);
    // Joining music that is already half a second in starts there, from silence.
    late.Sync({{2, "sonar", 0.5f, 1.0f, false}});
    std::vector<float> joined(400 * 2);
    late.Mix(joined.data(), 400);
    EXPECT_LT(std::abs(joined[0]), std::abs(sonar[4000]) * 0.05f);
    EXPECT_NEAR(joined[300 * 2], sonar[4000 + 300], 1e-6f) << "full gain after the glide, at the right place";
}

TEST_F(SoftwareMixerTest, GainChangesGlideAndTheLimiterKeepsAPileOfVoicesUnderTheCeiling) {
    mixer.Sync({{1, "sonar", 0.0f, 1.0f, false}});
    Mix(100);
    mixer.Sync({{1, "sonar", 0.0f, 0.25f, false}});
    std::vector<float> out = Mix(200);
    EXPECT_NEAR(out[150], sonar[250] * 0.25f, 1e-6f);

    SoftwareMixer loud(Rate, clips);
    std::vector<Request> many;
    for (uint64_t id = 1; id <= 12; ++id) many.push_back({id, "sonar", 0.0f, 1.0f, false});
    loud.Sync(many);
    std::vector<float> stereo(2000 * 2);
    loud.Mix(stereo.data(), 2000);
    for (float s : stereo) ASSERT_LE(std::abs(s), SoftwareMixer::Ceiling + 1e-6f);
    // The limiter turns the pile down, not off: it is still loud.
    float peak = 0.0f;
    for (float s : stereo) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, SoftwareMixer::Ceiling * 0.9f);
    // Once the pile has died away, the mix is let back up to its own level.
    loud.Sync({});
    loud.Mix(stereo.data(), 2000);
    loud.Sync({{99, "click", 0.0f, 1.0f, false}});
    std::vector<float> after(static_cast<size_t>(click.size()) * 2);
    loud.Mix(after.data(), static_cast<int>(click.size()));
    for (size_t i = 0; i < click.size(); ++i) ASSERT_NEAR(after[i * 2], click[i], 1e-5f) << i;
}

} // namespace
