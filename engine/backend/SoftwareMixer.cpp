#include "engine/backend/SoftwareMixer.h"

#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A gain change takes this long, so volume steps and stops do not click.
constexpr float GlideSeconds = 0.01f;

// How long the limiter takes to let the mix back up after turning it down.
constexpr float ReleaseSeconds = 0.2f;

} // namespace

SoftwareMixer::SoftwareMixer(int sampleRate, const ClipLibrary& clips)
    : _sampleRate(std::max(sampleRate, 1)), _library(clips) {}

const std::vector<float>* SoftwareMixer::Clip(const std::string& name) {
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        std::vector<float> samples = _library.Samples(name, _sampleRate);
        it = _clips.emplace(name, samples.empty() ? nullptr : std::make_unique<std::vector<float>>(std::move(samples)))
                 .first;
    }
    return it->second.get();
}

void SoftwareMixer::Sync(const std::vector<Request>& requests) {
    for (Voice& voice : _voices) voice.listed = false;
    for (const Request& request : requests) {
        auto found = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == request.id; });
        if (found != _voices.end()) {
            found->listed = true;
            if (!found->stopping) found->targetGain = std::max(request.gain, 0.0f);
            found->loop = request.loop;
            continue;
        }
        const std::vector<float>* samples = Clip(std::string(request.clip));
        Voice voice{request.id, samples, 0.0, 0.0f, std::max(request.gain, 0.0f), request.loop, false, true};
        if (samples == nullptr || samples->empty()) {
            // Kept as a silent, finished voice so the id is not taken for a new sound next frame.
            voice.stopping = true;
            voice.samples = nullptr;
        } else {
            double at = std::max(0.0, static_cast<double>(request.positionSeconds) * _sampleRate);
            auto length = static_cast<double>(samples->size());
            if (request.loop) at = std::fmod(at, length);
            voice.cursor = at;
            // A sound joined at its start plays at once; one joined part-way (music already
            // playing when the window opened) fades in instead of starting with a click.
            voice.gain = at < 1.0 ? voice.targetGain : 0.0f;
            if (at >= length) {
                voice.stopping = true;
                voice.samples = nullptr;
            }
        }
        _voices.push_back(voice);
    }
    // Voices the game no longer lists fade out; finished ones the game no longer lists are forgotten.
    for (Voice& voice : _voices) {
        if (voice.listed) continue;
        voice.stopping = true;
        voice.targetGain = 0.0f;
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.listed && v.samples == nullptr; });
}

int SoftwareMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

void SoftwareMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    float step = 1.0f / (GlideSeconds * static_cast<float>(_sampleRate));
    for (Voice& voice : _voices) {
        if (voice.samples == nullptr) continue;
        const std::vector<float>& samples = *voice.samples;
        auto length = static_cast<double>(samples.size());
        for (int f = 0; f < frames; ++f) {
            if (voice.gain < voice.targetGain) voice.gain = std::min(voice.gain + step, voice.targetGain);
            else if (voice.gain > voice.targetGain) voice.gain = std::max(voice.gain - step, voice.targetGain);
            if (voice.stopping && voice.gain <= 0.0f) {
                voice.samples = nullptr;
                break;
            }
            float s = samples[static_cast<size_t>(voice.cursor)] * voice.gain;
            out[f * 2] += s;
            out[f * 2 + 1] += s;
            voice.cursor += 1.0;
            if (voice.cursor >= length) {
                if (!voice.loop) {
                    voice.samples = nullptr;
                    break;
                }
                voice.cursor -= length;
            }
        }
    }
    // Both channels carry the same mix, so the left one decides the gain of the pair.
    const float release = 1.0f / (ReleaseSeconds * static_cast<float>(_sampleRate));
    for (int f = 0; f < frames; ++f) {
        const float level = std::abs(out[f * 2]);
        if (level * _limiterGain > Ceiling) _limiterGain = Ceiling / level;
        out[f * 2] *= _limiterGain;
        out[f * 2 + 1] *= _limiterGain;
        _limiterGain = std::min(_limiterGain + release, 1.0f);
    }
}

} // namespace engine
