#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

#include <vector>

namespace engine {

class Scene;

/// The scene's audio state for the backend: the mixer and the list of voices heard now.
class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : SceneSystem(scene) {}

    /// The scene's audio system, added on first use (not from inside a system hook).
    static AudioSystem& Of(Scene& scene);

    /// A voice as the backend plays it.
    struct PlayingVoice {
        const AudioSource* source;
        AudioSource::Voice voice;
        Vector3 position; ///< the source's world position
        float gain;       ///< voice volume times the mixer gain of the source's group
    };

    /// Every voice of every enabled source on an active object, in source creation order.
    std::vector<PlayingVoice> PlayingVoices() const;

    AudioMixer& mixer() { return _mixer; }
    const AudioMixer& mixer() const { return _mixer; }

private:
    AudioMixer _mixer;
};

} // namespace engine
