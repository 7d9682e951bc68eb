/*
 * Checks the AudioManager by looking at what its sources are playing. Each start of a sound gets a
 * new voice id, so comparing ids before and after a call tells a restart from a sound left
 * running. The tests cover the scene-wide instance, effects looked up by id, the dedicated sounds,
 * the random bubbles and the sonar timer. The sonar tests set their interval bounds before the
 * scene starts and then step it in short ticks, so the gaps between pings can be measured in game
 * time.
 */
#include "game/managers/AudioManager.h"

#include "engine/core/Scene.h"
#include "tests/game/managers/AudioFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::SoundEnum;

// The rig keeps references into the scene, so the scene is declared first: built before the rig
// and destroyed after it.
struct AudioScene {
    engine::Scene scene;
    gametest::AudioRig rig{scene};

    AudioScene() { scene.Start(); }

    /// The voice id the source plays now (0 when silent).
    static uint64_t Voice(const engine::AudioSource& source) {
        const auto voices = source.Voices();
        return voices.empty() ? 0 : voices.front().id;
    }
};

TEST(AudioManager, InstanceIsTheSceneManagerAndClearsWhenItIsGone) {
    {
        AudioScene audio;
        EXPECT_EQ(game::AudioManager::Instance(), &audio.rig.audio);
    }
    // The inner scope has destroyed the first scene by now, so an instance pointer left behind
    // would be caught here.
    engine::Scene empty;
    EXPECT_EQ(game::AudioManager::Instance(), nullptr);
}

TEST(AudioManager, EffectsRestartButTheDedicatedSoundsNeverDoWhilePlaying) {
    AudioScene audio;
    game::AudioManager& manager = audio.rig.audio;
    manager.PlaySound(SoundEnum::Cargo_delivered);
    const uint64_t first = AudioScene::Voice(audio.rig.delivered);
    ASSERT_NE(first, 0u);
    // Moves playback off zero, so the later check for time 0 proves that the effect began again.
    audio.scene.Tick(0.25f);
    manager.PlaySound(SoundEnum::Cargo_delivered);
    EXPECT_NE(AudioScene::Voice(audio.rig.delivered), first);
    EXPECT_FLOAT_EQ(audio.rig.delivered.PlaybackTime(), 0.0f);
    manager.StopSound(SoundEnum::Cargo_delivered);
    EXPECT_FALSE(audio.rig.delivered.IsPlaying());

    struct Case {
        const char* name;
        // A pointer to the play method lets the same steps run for all three dedicated sounds.
        void (game::AudioManager::*play)();
        engine::AudioSource* source;
    };
    const Case cases[] = {
        {"sonar", &game::AudioManager::PlaySonarSound, &audio.rig.sonar},
        {"reward", &game::AudioManager::PlayAdsRewardSound, &audio.rig.reward},
        {"cargo full", &game::AudioManager::PlayCargoFullSound, &audio.rig.cargoFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (manager.*c.play)();
        const uint64_t voice = AudioScene::Voice(*c.source);
        ASSERT_NE(voice, 0u);
        // A quarter second into a 3-second clip the sound is still playing, so the second call
        // must keep the same voice.
        audio.scene.Tick(0.25f);
        (manager.*c.play)();
        EXPECT_EQ(AudioScene::Voice(*c.source), voice);
    }
}

TEST(AudioManager, UnknownEffectIdDoesNothing) {
    AudioScene audio;
    // With the list replaced by an empty one no model matches the id, although the source itself
    // still exists in the scene.
    audio.rig.audio.SetSoundModels({});
    audio.rig.audio.PlaySound(SoundEnum::Cargo_delivered);
    audio.rig.audio.StopSound(SoundEnum::Cargo_delivered);
    EXPECT_FALSE(audio.rig.delivered.IsPlaying());
}

TEST(AudioManager, RandomBubbleSoundPlaysOneOfTheBubblesEachTime) {
    AudioScene audio;
    std::set<int> chosen;
    for (int i = 0; i < 60; ++i) {
        // Silences the previous round, so that exactly one playing bubble means one was started by
        // this call.
        for (auto* bubble : audio.rig.bubbles) bubble->Stop();
        audio.rig.audio.PlayRandomBubbleBlowSound();
        int playing = 0;
        for (size_t b = 0; b < audio.rig.bubbles.size(); ++b) {
            if (audio.rig.bubbles[b]->IsPlaying()) {
                ++playing;
                chosen.insert(static_cast<int>(b));
            }
        }
        ASSERT_EQ(playing, 1);
    }
    // With even picks, the chance that 60 rounds miss one of the three bubbles is below one in a
    // billion.
    EXPECT_EQ(chosen.size(), 3u);

    // With no bubble sounds nothing happens.
    audio.rig.audio.SetBubbleBlowSoundModels({});
    audio.rig.audio.PlayRandomBubbleBlowSound();
}

TEST(AudioManager, SonarPingsAtARandomIntervalWithinTheBounds) {
    engine::Scene scene;
    gametest::AudioRig rig{scene};
    rig.audio.SetMinSonarTime(1.0f);
    rig.audio.SetMaxSonarTime(2.0f);
    scene.Start();
    std::set<uint64_t> pings;
    float lastPing = 0.0f;
    for (int frame = 0; frame < 50 * 30; ++frame) {
        // Draws an extra interval every frame only to check its range; the pings themselves are
        // measured further down.
        const float interval = rig.audio.RandomSonarTime();
        ASSERT_GE(interval, 1.0f);
        ASSERT_LE(interval, 2.0f);
        scene.Tick(0.02f);
        // A ping stopped at once, so every one that comes due is heard.
        if (rig.sonar.IsPlaying()) {
            const float gap = scene.time.time - lastPing;
            // A ping is noticed only at the end of a tick, so the gap may be off by one 0.02 s
            // frame plus a little rounding.
            EXPECT_GE(gap, 1.0f - 0.021f);
            EXPECT_LE(gap, 2.0f + 0.021f);
            lastPing = scene.time.time;
            pings.insert(AudioScene::Voice(rig.sonar));
            rig.sonar.Stop();
        }
    }
    // 30 seconds of pings 1 to 2 seconds apart.
    EXPECT_GE(pings.size(), 15u);
    // In 30 seconds, gaps of 2 s give 15 pings and gaps of 1 s give 30, which are the two limits.
    EXPECT_LE(pings.size(), 30u);
}

TEST(AudioManager, SonarDueWhileStillPlayingIsSkippedAndTheTimerRestarts) {
    engine::Scene scene;
    gametest::AudioRig rig{scene};
    // Equal bounds take away the randomness and make every interval 1 second.
    rig.audio.SetMinSonarTime(1.0f);
    rig.audio.SetMaxSonarTime(1.0f);
    // A ping longer than the interval.
    rig.sonar.clip.lengthSeconds = 1.5f;
    scene.Start();
    // The timer adds the fixed step each step, so it comes due at about 1 s.
    const auto runUntil = [&scene](float seconds) {
        while (scene.time.time < seconds) scene.Tick(0.02f);
    };
    runUntil(1.1f);
    const uint64_t first = AudioScene::Voice(rig.sonar);
    ASSERT_NE(first, 0u);
    // Due again at about 2 s while the first still plays: skipped, and the timer starts over.
    runUntil(2.2f);
    EXPECT_EQ(AudioScene::Voice(rig.sonar), first);
    // Having started over at about 2 s, the timer reads about 0.2 at 2.2 s; without the restart it
    // would be above 1.
    EXPECT_LT(rig.audio.CurrentSonarTime(), 0.25f);
    // At about 3 s the ping is over and the next one plays.
    runUntil(3.2f);
    EXPECT_NE(AudioScene::Voice(rig.sonar), first);
    // Silence also differs from the first voice, so this check is needed to prove that a new ping
    // is playing.
    EXPECT_NE(AudioScene::Voice(rig.sonar), 0u);
}

} // namespace
