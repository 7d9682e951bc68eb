#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/backend/SoftwareMixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClipLibrary;
class Scene;

/// Plays the scene's audio voices on the SDL audio device. Without a sound card it falls back to
/// SDL's dummy driver, and without that to silence: never an error. Main thread only.
class AudioDevice {
public:
    /// Opens the default output playing clips of `clips` (which must outlive the device); `note`
    /// tells which device (or "silent: ...") was chosen.
    static std::unique_ptr<AudioDevice> Open(const ClipLibrary& clips, std::string& note);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Hands the voices of AudioSystem::Of(scene) with their mixer gains to the mixer.
    void Update(Scene& scene);
    /// Holds the sound where it is (true) or lets it go on (false).
    void SetPaused(bool paused);
    /// True when samples go to a real or dummy device (false: silent).
    bool HasOutput() const { return _device != 0; }

private:
    explicit AudioDevice(const ClipLibrary& clips);
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned _device = 0;
    bool _startedAudio = false;
    std::unique_ptr<SoftwareMixer> _mixer;
    // Kept from frame to frame, so that a steady frame allocates nothing.
    std::vector<AudioSystem::PlayingVoice> _playing;
    std::vector<SoftwareMixer::Request> _requests;
    uint64_t _newestVoice = 0; ///< the highest voice id handed to the mixer
};

} // namespace engine
