#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Sounds by clip name (AudioClip::name), each made by code: mono float samples in [-1, 1] at
/// the sample rate asked for. A game adds its own; the backend renders a clip on first use.
class ClipLibrary {
public:
    using Render = std::function<std::vector<float>(int sampleRate)>;

    /// Adds clip `name` of `lengthSeconds`, replacing any clip of that name. The render must give
    /// the same samples for the same rate every time.
    void Add(std::string name, float lengthSeconds, Render render);
    /// True when a clip is called `name`.
    bool Has(std::string_view name) const;
    /// The clip's length in seconds, 0 for an unknown name.
    float LengthOf(std::string_view name) const;
    /// The clip's samples at `sampleRate` Hz; empty for an unknown name or a rate of 0 or less.
    std::vector<float> Samples(std::string_view name, int sampleRate) const;
    /// Every name, sorted.
    std::vector<std::string> Names() const;

private:
    struct Clip {
        float lengthSeconds;
        Render render;
    };
    std::map<std::string, Clip, std::less<>> _clips;
};

} // namespace engine
