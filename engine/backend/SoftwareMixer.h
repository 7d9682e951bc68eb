#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ClipLibrary;

/// Mixes the voices the game wants heard into interleaved stereo floats. The game thread calls
/// Sync once a frame; the audio thread calls Mix; the caller serialises the two (AudioDevice locks).
class SoftwareMixer {
public:
    /// A voice as the game sees it this frame.
    struct Request {
        uint64_t id;            ///< a new id starts a new sound
        std::string_view clip;  ///< clip name in the library; read during Sync only
        float positionSeconds;  ///< where a newly started sound begins
        float gain;             ///< linear, volume times mixer group gain
        bool loop;
    };

    /// Mixes clips of `clips`, which must outlive the mixer.
    SoftwareMixer(int sampleRate, const ClipLibrary& clips);

    /// Starts voices whose ids are new, updates the gain of known ones (gliding, no clicks) and
    /// fades out the ones missing from `requests`. Unknown clip names stay silent. Only a new voice
    /// looks its clip up; with no more voices than before it allocates nothing.
    void Sync(const std::vector<Request>& requests);
    /// Writes `frames` stereo frames of the mix into `out` (2 * frames floats). A limiter holds
    /// the sum under Ceiling: it turns the whole mix down at once when voices pile up and lets it
    /// back up over a fifth of a second, so loud moments never clip. A voice that reaches its end (or fades out) falls silent; its id is remembered until
    /// the game stops listing it, so a sound still listed is not started again.
    void Mix(float* out, int frames);

    int SampleRate() const { return _sampleRate; }
    static constexpr float Ceiling = 0.9f;
    /// Voices still sounding (including ones fading out).
    int ActiveVoices() const;
    /// The samples of a clip, rendered on first use and kept; null for unknown names.
    const std::vector<float>* Clip(const std::string& name);

private:
    struct Voice {
        uint64_t id;
        const std::vector<float>* samples;
        double cursor;       ///< sample index
        float gain;          ///< now
        float targetGain;    ///< where the gain glides to
        bool loop;
        bool stopping;
        bool listed; ///< among the requests of the Sync being worked through
    };

    int _sampleRate;
    const ClipLibrary& _library;
    float _limiterGain = 1.0f;
    std::vector<Voice> _voices;
    std::unordered_map<std::string, std::unique_ptr<std::vector<float>>> _clips;
};

} // namespace engine
