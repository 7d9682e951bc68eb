#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The mixer's exposed volume parameters in decibels (0 = full, -80 = silent): "SfxVolume" for
/// the "Sfx" group and "MusicVolume" for the "Music" group. A group's parameter is its name + "Volume".
class AudioMixer {
public:
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    AudioMixer();

    /// Sets an exposed parameter, clamped to [MinDecibels, MaxDecibels]. Unknown names and NaN
    /// change nothing and return false.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter into `decibels`; false (and `decibels` untouched) for unknown names.
    bool GetFloat(std::string_view name, float& decibels) const;
    /// Puts an exposed parameter back to 0 dB; false for unknown names.
    bool ClearFloat(std::string_view name);

    /// Linear gain of group `group` ("Sfx", "Music"): 10^(dB / 20), 0 at MinDecibels; 1 for a
    /// group without a parameter.
    float GroupGain(std::string_view group) const;
    /// Linear gain of a level in decibels, 0 at or below MinDecibels.
    static float DecibelsToGain(float decibels);

private:
    std::map<std::string, float, std::less<>> _parameters;
};

} // namespace engine
