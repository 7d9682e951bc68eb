#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The game's sounds, made by code: mono float samples in [-1, 1] for a clip name.
/// Names (case-insensitive; "-", " " and "_" are alike): "bubble_1" .. "bubble_6" (also
/// "Bubble_blow_1" ..), "sonar", "cargo_full" (the hold-full chime), "cargo_delivered" (also
/// "delivery"), "reward", "coin", "click", "music" (a soft background loop that repeats seamlessly).
class ClipSynth {
public:
    struct Known {
        std::string name;
        float lengthSeconds;
    };
    /// Every clip it can make with its length, for authoring AudioClip::lengthSeconds.
    static std::vector<Known> KnownClips();

    /// The samples of `clipName` at `sampleRate` Hz; empty for an unknown name. The same name and
    /// rate always give the same samples.
    static std::vector<float> Render(std::string_view clipName, int sampleRate);
    /// The canonical name `clipName` stands for ("Bubble_blow_3" -> "bubble_3"), empty when unknown.
    static std::string Canonical(std::string_view clipName);
};

} // namespace engine
