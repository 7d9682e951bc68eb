/*
 * Keeps one decibel level per mixer group and turns it into the linear factor applied to that
 * group's voices. Callers set and read levels by parameter name through IndexOf, while GroupGain
 * indexes the same array by the group's number. The order of ParameterNames must therefore match
 * the values of AudioGroup.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The exposed parameters' names, by group.
constexpr std::array<std::string_view, 2> ParameterNames = {"SfxVolume", "MusicVolume"};

} // namespace

AudioMixer::AudioMixer() = default;

int AudioMixer::IndexOf(std::string_view name) {
    const auto found = std::find(ParameterNames.begin(), ParameterNames.end(), name);
    return found == ParameterNames.end() ? -1 : static_cast<int>(found - ParameterNames.begin());
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int index = IndexOf(name);
    // NaN has to be refused here because std::clamp would let it through.
    if (index < 0 || std::isnan(decibels)) return false;
    _decibels[static_cast<size_t>(index)] = std::clamp(decibels, MinDecibels, MaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int index = IndexOf(name);
    if (index < 0) return false;
    decibels = _decibels[static_cast<size_t>(index)];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    _decibels[static_cast<size_t>(index)] = 0.0f;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test also sends NaN to 0. At -80 dB the formula would still give 0.0001, not
    // silence; -20 dB gives 0.1.
    if (!(decibels > MinDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GroupGain(AudioGroup group) const {
    return DecibelsToGain(_decibels[static_cast<size_t>(group)]);
}

} // namespace engine
