#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

/// The mixer group a sound plays through.
enum class AudioGroup : int32_t { Sfx = 0, Music = 1 };

/// The mixer's exposed volume parameters in decibels (0 = full, -80 = silent): "SfxVolume" for
/// the Sfx group and "MusicVolume" for the Music group.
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

    /// Linear gain of `group`: 10^(dB / 20) of its parameter, 0 at MinDecibels.
    float GroupGain(AudioGroup group) const;
    /// Linear gain of a level in decibels, 0 at or below MinDecibels.
    static float DecibelsToGain(float decibels);

private:
    /// The parameter's place in `_decibels` (its group's number), or -1 for an unknown name.
    static int IndexOf(std::string_view name);

    std::array<float, 2> _decibels{}; ///< by group
};

} // namespace engine
