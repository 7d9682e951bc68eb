#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One sound emitter, as state: what it plays, since when, how loud and through which mixer group.
/// Playing is measured in the scene's game time: a clip plays for its length unless it loops. The
/// backend reads the voices through AudioSystem. Deactivating the object stops it.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f; ///< [0, 1], multiplied by the group's mixer gain
    bool loop = false;
    bool playOnAwake = false;       ///< play whenever the component is enabled on an active object
    AudioGroup mixerGroup = AudioGroup::Sfx;

    /// One sound being heard: the main clip or a one-shot.
    struct Voice {
        uint64_t id; ///< new for every Play / PlayOneShot; the backend starts a sound when it sees a new id
        const AudioClip* clip; ///< the source's; valid until it next plays, stops or changes its clip
        float positionSeconds; ///< where in the clip playback is now
        float volume;          ///< the source's volume times the one-shot's scale (before the mixer)
        bool loop;
        bool oneShot;
    };

    /// Plays `clip` from the start, restarting it when already playing. Without a clip, or on a
    /// disabled source or inactive object, it warns and does nothing.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// True from Play until Stop, or until the clip's length has passed when not looping. One-shots do not count.
    bool IsPlaying() const;
    /// Seconds into the clip now (wrapped when looping); 0 when not playing.
    float PlaybackTime() const;
    /// Plays `oneShotClip` once over whatever plays, at `volumeScale` times the volume (same conditions as Play).
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f);
    /// Every voice heard now: the clip first (when playing), then one-shots oldest first.
    std::vector<Voice> Voices() const;
    /// The same voices, added at the end of `voices`.
    void AppendVoices(std::vector<Voice>& voices) const;

    /// Lists it with the scene's AudioSystem, and takes it off again.
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        uint64_t id;
        AudioClip clip;
        float startTime;
        float volumeScale;
    };

    float Now() const;
    bool CanPlay() const;
    void DropFinishedOneShots();

    bool _playing = false;
    float _startTime = 0.0f;
    uint64_t _voiceId = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
