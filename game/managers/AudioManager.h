#pragma once

#include "engine/core/Component.h"
#include "game/enums/SoundEnum.h"

#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
} // namespace engine

namespace game {

class SoundModel;

/// Plays the game's sound effects on request and a sonar ping at random intervals of game time.
/// The background music plays on its own.
class AudioManager : public engine::Component {
public:
    /// The audio mixer's exposed volume parameters for effects and music.
    static constexpr std::string_view SOUND_MIXER_ID = "SfxVolume";
    static constexpr std::string_view MUSIC_MIXER_ID = "MusicVolume";

    /// The active scene's recorded instance; when none is recorded, the first AudioManager of the
    /// active scene (recorded from then on); null when there is none.
    static AudioManager* Instance();

    void SetBackMusicAudioSource(engine::AudioSource* source) { _backMusicAudioSource = source; }
    void SetCargoFullAudioSource(engine::AudioSource* source) { _cargoFullAudioSource = source; }
    void SetSonarAudioSource(engine::AudioSource* source) { _sonarAudioSource = source; }
    void SetRewardAudioSource(engine::AudioSource* source) { _rewardAudioSource = source; }
    void SetBubbleBlowSoundModels(std::vector<SoundModel*> models) { _bubbleBlowSoundModels = std::move(models); }
    void SetSoundModels(std::vector<SoundModel*> models) { _soundModels = std::move(models); }
    /// Bounds of the random sonar interval, seconds; set before set-up.
    void SetMinSonarTime(float seconds) { _minSonarTime = seconds; }
    void SetMaxSonarTime(float seconds) { _maxSonarTime = seconds; }

    /// The current sonar interval and the time since the last ping, seconds.
    float RandomSonarTime() const { return _randomSonarTime; }
    float CurrentSonarTime() const { return _currentSonarTime; }

    /// Plays one of the bubble sounds, chosen uniformly; nothing when there are none.
    void PlayRandomBubbleBlowSound();
    /// Plays the sonar ping unless it is already playing.
    void PlaySonarSound();
    /// Plays the rewarded-offer sound unless it is already playing.
    void PlayAdsRewardSound();
    /// Plays the hold-full warning unless it is already playing.
    void PlayCargoFullSound();
    /// Plays (restarts) the first model carrying `soundEnum`; nothing if none does.
    void PlaySound(game::SoundEnum soundEnum);
    /// Stops the first model carrying `soundEnum`; nothing if none does.
    void StopSound(game::SoundEnum soundEnum);
    /// Draws a new sonar interval, uniform in [min, max].
    void SetRandomSonarTime();

    void Awake() override;
    /// The sonar timer, on game time of the fixed step.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::AudioSource* _backMusicAudioSource = nullptr;
    engine::AudioSource* _cargoFullAudioSource = nullptr;
    engine::AudioSource* _sonarAudioSource = nullptr;
    engine::AudioSource* _rewardAudioSource = nullptr;
    std::vector<SoundModel*> _bubbleBlowSoundModels;
    std::vector<SoundModel*> _soundModels;
    float _minSonarTime = 50.0f;
    float _maxSonarTime = 100.0f;
    float _randomSonarTime = 0.0f;
    float _currentSonarTime = 0.0f;
};

} // namespace game
