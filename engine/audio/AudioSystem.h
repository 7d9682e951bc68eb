#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

#include <vector>

namespace engine {

class Scene;

/// The scene's audio state for the backend: the mixer and the voices heard now. Sources join its
/// list when they wake and leave it when destroyed, so a frame walks them without searching the scene.
class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : SceneSystem(scene) {}

    /// The scene's audio system, added on first use.
    static AudioSystem& Of(Scene& scene);

    /// A voice as the backend plays it.
    struct PlayingVoice {
        const AudioSource* source;
        AudioSource::Voice voice;
        Vector3 position; ///< the source's world position
        float gain;       ///< voice volume times the mixer gain of the source's group
    };

    /// Every voice of every enabled source on an active object, in the order the sources woke, into
    /// `playing` (replacing what it held). A list kept from frame to frame fills without allocating;
    /// its clips are valid until a source next changes.
    void CollectPlayingVoices(std::vector<PlayingVoice>& playing) const;

    /// Called by the sources as they wake and as they are destroyed.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    AudioMixer& mixer() { return _mixer; }
    const AudioMixer& mixer() const { return _mixer; }

private:
    AudioMixer _mixer;
    std::vector<AudioSource*> _sources;
    mutable std::vector<AudioSource::Voice> _sourceVoices; ///< one source's voices while collecting
};

} // namespace engine
