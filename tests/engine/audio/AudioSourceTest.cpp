/*
 * Checks how a source's voices start, advance and end as the scene ticks. Playback runs on game
 * time, so the tests step the scene in fixed frames and compare positions and voice lists after a
 * known number of them. Play starts the source's own clip, PlayOneShot adds separate voices on
 * top, and Stop or hiding the object clears both.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Scene.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;

// An eighth of a second is exact in binary floating point, so eight frames add up to exactly the 1
// s clip without rounding drift.
constexpr float Frame = 0.125f;

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        source.clip = AudioClip{"sonar", 1.0f};
        scene.Start();
        scene.Tick(Frame); // sounds start part way into the game, not at time zero
    }

    engine::Scene scene;
    // Must stay declared after the scene: members are initialised in declaration order, and this
    // initialiser uses it.
    AudioSource& source = scene.CreateGameObject("speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOfGameTime) {
    source.Play();
    // After frame 7 the position is 0.875 s, still inside the clip; the eighth tick reaches 1 s
    // and ends it.
    for (int frame = 1; frame <= 7; ++frame) {
        scene.Tick(Frame);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FLOAT_EQ(source.PlaybackTime(), frame * Frame);
    }
    scene.Tick(Frame);
    EXPECT_FALSE(source.IsPlaying()) << "the clip has ended";
    EXPECT_TRUE(source.Voices().empty());
}

TEST_F(AudioSourceTest, LoopPlaysOnWithItsPositionWrapped) {
    source.loop = true;
    source.Play();
    for (int i = 0; i < 20; ++i)
        scene.Tick(Frame);
    EXPECT_TRUE(source.IsPlaying());
    // Twenty frames are 2.5 s; taking off two full passes of the 1 s clip leaves 0.5 s.
    EXPECT_NEAR(source.PlaybackTime(), 0.5f, 1e-5f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAsANewVoice) {
    source.Play();
    for (int i = 0; i < 6; ++i)
        scene.Tick(Frame);
    const uint64_t first = source.Voices().at(0).id;
    source.Play();
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    ASSERT_EQ(source.Voices().size(), 1u);
    EXPECT_NE(source.Voices()[0].id, first) << "the backend must restart the sound";
    // Seven frames after the restart are 0.875 s. Without the restart the clip would have run 13
    // frames, 1.625 s, and be over.
    for (int i = 0; i < 7; ++i)
        scene.Tick(Frame);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    source.volume = 0.5f;
    source.Play();
    scene.Tick(Frame);
    source.PlayOneShot(AudioClip{"bubble", 0.25f}, 0.5f);
    source.PlayOneShot(AudioClip{"bubble", 0.25f});

    auto voices = source.Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[0].positionSeconds, Frame);
    EXPECT_TRUE(voices[1].oneShot);
    // The one-shot's own scale multiplies the source volume, 0.5 * 0.5 = 0.25; the second one
    // gives no scale and keeps 0.5.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.5f);
    EXPECT_NE(voices[1].id, voices[2].id);

    scene.Tick(Frame);
    scene.Tick(Frame);
    voices = source.Voices();
    ASSERT_EQ(voices.size(), 1u) << "the one-shots have ended, the clip plays on";
    EXPECT_FALSE(voices[0].oneShot);

    source.Stop();
    source.PlayOneShot(AudioClip{"bubble", 0.25f});
    EXPECT_FALSE(source.IsPlaying()) << "a one-shot is not the source's clip";
    source.Stop();
    EXPECT_TRUE(source.Voices().empty()) << "Stop silences one-shots too";
}

TEST_F(AudioSourceTest, HiddenSourceStopsAndCannotPlay) {
    testsupport::CapturedLog log;
    source.loop = true;
    source.Play();
    source.PlayOneShot(AudioClip{"bubble", 0.25f});
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Voices().empty());

    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "speaker"), 1);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndDoesNothing) {
    testsupport::CapturedLog log;
    source.clip = AudioClip{};
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "no clip"), 1);
}

TEST(AudioSource, PlayOnAwakeStartsMusicWhenEnabled) {
    engine::Scene scene;
    auto& music = scene.CreateGameObject("music").AddComponent<AudioSource>();
    music.clip = AudioClip{"theme", 90.0f};
    music.loop = true;
    music.playOnAwake = true;
    music.mixerGroup = engine::AudioGroup::Music;
    // The clip and flags have to be set before this call, which is what sets off playOnAwake.
    scene.Start();
    EXPECT_TRUE(music.IsPlaying());
}

} // namespace
