#pragma once

#include "engine/core/Component.h"
#include "game/enums/SoundEnum.h"

namespace engine {
class AudioSource;
} // namespace engine

namespace game {

/// One sound effect: an audio source with its SoundEnum id.
class SoundModel : public engine::Component {
public:
    void SetAudioSource(engine::AudioSource* audioSource) { _audioSource = audioSource; }
    void SetSoundEnum(game::SoundEnum soundEnum) { _soundEnum = soundEnum; }

    /// The effect's id.
    game::SoundEnum SoundEnum() const { return _soundEnum; }

    /// Plays the source from the beginning (restarting it when it already plays).
    void PlaySound();
    /// Stops the source.
    void StopSound();

private:
    engine::AudioSource* _audioSource = nullptr;
    game::SoundEnum _soundEnum = game::SoundEnum::Bubble_blow_1;
};

} // namespace game
