/*
 * Forwards play and stop to an audio source, doing nothing when none is set.
 */
#include "game/models/SoundModel.h"

#include "engine/audio/AudioSource.h"

namespace game {

void SoundModel::PlaySound() {
    if (_audioSource != nullptr) _audioSource->Play();
}

void SoundModel::StopSound() {
    if (_audioSource != nullptr) _audioSource->Stop();
}

} // namespace game
