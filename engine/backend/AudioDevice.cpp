#include "engine/backend/AudioDevice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backend/AlsaQuiet.h"
#include "engine/backend/SoftwareMixer.h"
#include "engine/core/Scene.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

constexpr int SampleRate = 44100;

std::string DriverName() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "none";
}

} // namespace

AudioDevice::AudioDevice(const ClipLibrary& clips) : _mixer(std::make_unique<SoftwareMixer>(SampleRate, clips)) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(const ClipLibrary& clips, std::string& note) {
    std::unique_ptr<AudioDevice> device(new AudioDevice(clips));
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = device.get();

    QuietAlsaMessages();
    // The real driver first; without one (no sound server, a container) SDL's dummy driver, which
    // consumes the mix in time and plays nothing.
    for (bool dummy : {false, true}) {
        if (dummy) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        SDL_AudioSpec have{};
        SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id != 0) {
            device->_device = id;
            device->_startedAudio = true;
            note = "audio: " + DriverName() + " at " + std::to_string(have.freq) + " Hz";
            SDL_PauseAudioDevice(id, 0);
            return device;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* reason = SDL_GetError();
    note = std::string("silent: no audio device (") + (reason != nullptr ? reason : "") + ")";
    return device;
}

AudioDevice::~AudioDevice() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    device->_mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

void AudioDevice::Update(Scene& scene) {
    if (_device == 0) return;
    AudioSystem::Of(scene).CollectPlayingVoices(_playing);
    _requests.clear();
    uint64_t newest = _newestVoice;
    for (const AudioSystem::PlayingVoice& playing : _playing) {
        const AudioSource::Voice& voice = playing.voice;
        _requests.push_back({voice.id, voice.clip->name, voice.positionSeconds, playing.gain, voice.loop});
        // Voice ids only grow, so one above every id seen before is a new sound. Its clip is made
        // outside the lock: the audio thread never looks at the clip table, and a long clip (the
        // music) must not stall it.
        if (voice.id > _newestVoice) _mixer->Clip(voice.clip->name);
        newest = std::max(newest, voice.id);
    }
    _newestVoice = newest;
    SDL_LockAudioDevice(_device);
    _mixer->Sync(_requests);
    SDL_UnlockAudioDevice(_device);
}

} // namespace engine
