/*
 * Lists the scene's audio sources and turns them into voices with a position and a final gain.
 * Sources add themselves in Awake and must be removed before they die, since the list holds plain
 * pointers.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

AudioSystem& AudioSystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<AudioSystem>();
}

void AudioSystem::Add(AudioSource& source) {
    _sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    // A scene tearing down destroys every source and plays nothing again.
    if (scene().IsTornDown()) {
        // Emptying the list at once spares a search per source, which would make teardown cost
        // grow with the square of their number.
        _sources.clear();
        return;
    }
    std::erase(_sources, &source);
}

void AudioSystem::CollectPlayingVoices(std::vector<PlayingVoice>& playing) const {
    playing.clear();
    for (const AudioSource* source : _sources) {
        if (!source->IsActiveAndEnabled()) continue;
        const float groupGain = _mixer.GroupGain(source->mixerGroup);
        // Reused for each source to keep its capacity; being shared, it rules out collecting from
        // two threads at once.
        _sourceVoices.clear();
        source->AppendVoices(_sourceVoices);
        for (const AudioSource::Voice& voice : _sourceVoices)
            playing.push_back(PlayingVoice{source, voice, source->transform().Position(), voice.volume * groupGain});
    }
}

} // namespace engine
