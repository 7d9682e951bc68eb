/*
 * Checks the list of sounding voices that the audio system gathers from a scene, with their
 * source, playback position, place in the world and final gain. Three sources wake, two of them
 * play, and after 1.25 s of game time the list is compared with worked values.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

TEST(AudioSystem, ListsPlayingVoicesWithPositionAndMixedGain) {
    engine::Scene scene;
    auto& sfx = scene.CreateGameObject("sfx").AddComponent<AudioSource>();
    sfx.clip = AudioClip{"claw", 2.0f};
    sfx.volume = 0.8f;
    sfx.transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& music = scene.CreateGameObject("music").AddComponent<AudioSource>();
    music.clip = AudioClip{"theme", 1.0f};
    music.loop = true;
    music.mixerGroup = engine::AudioGroup::Music;
    auto& silent = scene.CreateGameObject("silent").AddComponent<AudioSource>();
    silent.clip = AudioClip{"unused", 1.0f};
    scene.Start();

    AudioSystem& audio = AudioSystem::Of(scene);
    audio.mixer().SetFloat("SfxVolume", -20.0f);
    // Started in the opposite order to creation, so the list below shows that waking order counts
    // and not the order of Play.
    music.Play();
    sfx.Play();
    for (int i = 0; i < 5; ++i)
        scene.Tick(0.25f);

    std::vector<AudioSystem::PlayingVoice> voices;
    audio.CollectPlayingVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].source, &sfx) << "in the order the sources woke";
    EXPECT_EQ(voices[0].voice.clip->name, "claw");
    EXPECT_FLOAT_EQ(voices[0].voice.positionSeconds, 1.25f);
    // Source volume times group gain: 0.8 * 0.1 (-20 dB) = 0.08.
    EXPECT_NEAR(voices[0].gain, 0.08f, 1e-6f);
    EXPECT_EQ(voices[0].position, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(voices[1].source, &music);
    EXPECT_FLOAT_EQ(voices[1].voice.positionSeconds, 0.25f) << "looped once";
    EXPECT_FLOAT_EQ(voices[1].gain, 1.0f);
}

} // namespace
