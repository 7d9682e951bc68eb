/*
 * Checks the mixer's named volume parameters, which are held in decibels, and the linear gain the
 * audio groups derive from them. The tests write levels by name through SetFloat and read them
 * back through GetFloat or GroupGain. ClearFloat returns a parameter to 0 dB, which is full level.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AudioMixer;

TEST(AudioMixer, ExposesTheEffectsAndMusicVolumesAtFullLevel) {
    AudioMixer mixer;
    for (const char* name : {"SfxVolume", "MusicVolume"}) {
        SCOPED_TRACE(name);
        // Starts away from the expected 0 dB, so a GetFloat that reported success without writing
        // would be caught.
        float decibels = -1.0f;
        ASSERT_TRUE(mixer.GetFloat(name, decibels));
        EXPECT_FLOAT_EQ(decibels, 0.0f);
        EXPECT_TRUE(mixer.SetFloat(name, -12.0f));
        ASSERT_TRUE(mixer.GetFloat(name, decibels));
        EXPECT_FLOAT_EQ(decibels, -12.0f);
        EXPECT_TRUE(mixer.ClearFloat(name));
        ASSERT_TRUE(mixer.GetFloat(name, decibels));
        EXPECT_FLOAT_EQ(decibels, 0.0f);
    }
    float other = 0.0f;
    mixer.SetFloat("SfxVolume", -6.0f);
    mixer.GetFloat("MusicVolume", other);
    EXPECT_FLOAT_EQ(other, 0.0f) << "parameters are independent";
}

TEST(AudioMixer, UnknownNamesAreRefusedAndChangeNothing) {
    AudioMixer mixer;
    // Names must match exactly: a change of case, a shortened name or a trailing space is refused.
    for (const char* name : {"", "sfxvolume", "Sfx", "MasterVolume", "SfxVolume "}) {
        SCOPED_TRACE(name);
        float decibels = 42.0f;
        EXPECT_FALSE(mixer.SetFloat(name, -20.0f));
        EXPECT_FALSE(mixer.GetFloat(name, decibels));
        EXPECT_FLOAT_EQ(decibels, 42.0f) << "the out value is left alone";
        EXPECT_FALSE(mixer.ClearFloat(name));
    }
}

TEST(AudioMixer, LevelsAreClampedAndNaNRefused) {
    struct Case {
        float set;
        float stored;
    };
    // The stored range is -80 to 20 dB. Values outside it are accepted but kept at the nearer end:
    // -200 becomes -80 and 50 becomes 20.
    const Case cases[] = {
        {-200.0f, -80.0f}, {50.0f, 20.0f}, {-80.0f, -80.0f}, {-std::numeric_limits<float>::infinity(), -80.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        AudioMixer mixer;
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.set));
        float decibels = 0.0f;
        mixer.GetFloat("MusicVolume", decibels);
        EXPECT_FLOAT_EQ(decibels, c.stored);
    }
    AudioMixer mixer;
    mixer.SetFloat("SfxVolume", -6.0f);
    // NaN has no nearer end to clamp to, so it is refused and the earlier -6 dB stays.
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", std::nanf("")));
    float decibels = 0.0f;
    mixer.GetFloat("SfxVolume", decibels);
    EXPECT_FLOAT_EQ(decibels, -6.0f);
}

TEST(AudioMixer, GroupGainFollowsItsDecibels) {
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(mixer.GroupGain(engine::AudioGroup::Sfx), 1.0f);
    mixer.SetFloat("SfxVolume", -20.0f);
    // Gain is 10^(dB / 20), so -20 dB gives 10^-1 = 0.1.
    EXPECT_NEAR(mixer.GroupGain(engine::AudioGroup::Sfx), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(engine::AudioGroup::Music), 1.0f) << "each group follows its own parameter";
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(engine::AudioGroup::Music), 0.0f) << "-80 dB is silence, not a whisper";
}

} // namespace
