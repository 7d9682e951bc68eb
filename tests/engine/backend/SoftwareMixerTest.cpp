#include "engine/backend/SoftwareMixer.h"

#include "engine/backend/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::SoftwareMixer;
using Request = SoftwareMixer::Request;

constexpr int Rate = 8000;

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

    SoftwareMixer mixer{Rate};
    const std::vector<float> click = engine::ClipSynth::Render("click", Rate);
    const std::vector<float> sonar = engine::ClipSynth::Render("sonar", Rate);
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

    SoftwareMixer late(Rate);
    // Joining music that is already half a second in starts there, from silence.
    late.Sync({{2, "sonar", 0.5f, 1.0f, false}});
    std::vector<float> joined(400 * 2);
    late.Mix(joined.data(), 400);
    EXPECT_LT(std::abs(joined[0]), std::abs(sonar[4000]) * 0.05f);
    EXPECT_NEAR(joined[300 * 2], sonar[4000 + 300], 1e-6f) << "full gain after the glide, at the right place";
}

TEST_F(SoftwareMixerTest, GainChangesGlideAndTheSumIsSoftClipped) {
    mixer.Sync({{1, "sonar", 0.0f, 1.0f, false}});
    Mix(100);
    mixer.Sync({{1, "sonar", 0.0f, 0.25f, false}});
    std::vector<float> out = Mix(200);
    EXPECT_NEAR(out[150], sonar[250] * 0.25f, 1e-6f);

    SoftwareMixer loud(Rate);
    std::vector<Request> many;
    for (uint64_t id = 1; id <= 12; ++id) many.push_back({id, "sonar", 0.0f, 1.0f, false});
    loud.Sync(many);
    std::vector<float> stereo(2000 * 2);
    loud.Mix(stereo.data(), 2000);
    for (float s : stereo) ASSERT_LE(std::abs(s), 1.0f);
}

} // namespace
