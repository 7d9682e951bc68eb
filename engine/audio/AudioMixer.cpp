#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() : _parameters{{"SfxVolume", 0.0f}, {"MusicVolume", 0.0f}} {}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = _parameters.find(name);
    if (it == _parameters.end() || std::isnan(decibels)) return false;
    it->second = std::clamp(decibels, MinDecibels, MaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    decibels = it->second;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    it->second = 0.0f;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > MinDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GroupGain(std::string_view group) const {
    std::string parameter(group);
    parameter += "Volume";
    float decibels = 0.0f;
    if (!GetFloat(parameter, decibels)) return 1.0f;
    return DecibelsToGain(decibels);
}

} // namespace engine
