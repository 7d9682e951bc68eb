#include "engine/audio/AudioSystem.h"

#include "engine/core/Scene.h"

namespace engine {

AudioSystem& AudioSystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<AudioSystem>();
}

std::vector<AudioSystem::PlayingVoice> AudioSystem::PlayingVoices() const {
    std::vector<PlayingVoice> playing;
    for (const AudioSource* source : scene().FindObjectsOfType<AudioSource>()) {
        if (!source->IsActiveAndEnabled()) continue;
        const float groupGain = _mixer.GroupGain(source->mixerGroup);
        for (const AudioSource::Voice& voice : source->Voices()) {
            playing.push_back(PlayingVoice{source, voice, source->transform().Position(), voice.volume * groupGain});
        }
    }
    return playing;
}

} // namespace engine
