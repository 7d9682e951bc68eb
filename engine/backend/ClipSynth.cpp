/*
 * Makes the game's sounds by calculation, as mono float samples. Render turns the asked name into
 * a table key with Canonical, finds that key in the table Clips builds on first use, and runs the
 * entry's recipe at the wanted sample rate. A recipe sizes a buffer, mixes its voices into it with
 * Add and scales the sum with Normalise; Render then fades the end of every clip but the music.
 * Nothing here is random, so equal input gives equal samples.
 */
#include "engine/backend/ClipSynth.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

namespace engine {

namespace {

constexpr float TwoPi = 2.0f * Pi;

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Adds `length` seconds of `voice(t)` starting at `start` seconds. With `wrap` the samples past the
// end continue at the beginning, which makes a loop seamless.
void Add(std::vector<float>& out, int rate, float start, float length, bool wrap, const std::function<float(float)>& voice) {
    auto first = static_cast<int64_t>(start * static_cast<float>(rate));
    auto count = static_cast<int64_t>(length * static_cast<float>(rate));
    auto size = static_cast<int64_t>(out.size());
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        // Without `wrap` a voice may ask for more time than is left; it is cut off where the
        // buffer ends.
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        // Voices are summed, so overlapping notes can pass 1 until Normalise scales the finished
        // clip. `voice` gets the time since its own start and is called once a sample in rising
        // order, which Bubble's running phase relies on.
        out[static_cast<size_t>(at)] += voice(static_cast<float>(i) / static_cast<float>(rate));
    }
}

// A straight rise over `attack` seconds times an exponential fall that leaves about 37% after
// `decay` seconds. Both divide, so both must be above zero. Starting at zero keeps a note from
// beginning with a click.
float Envelope(float t, float attack, float decay) {
    return std::min(t / attack, 1.0f) * std::exp(-t / decay);
}

// A struck bell: a fundamental and two inharmonic partials.
float Bell(float t, float hz, float decay) {
    float e = Envelope(t, 0.004f, decay);
    // The partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the
    // metallic ring; their extra decay leaves the plain fundamental to sound last.
    return e * (std::sin(TwoPi * hz * t) * 0.6f + std::sin(TwoPi * hz * 2.76f * t) * 0.25f * std::exp(-t * 3.0f) +
                std::sin(TwoPi * hz * 5.4f * t) * 0.1f * std::exp(-t * 6.0f));
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // An all-silent buffer stays as it is; scaling it would divide by zero.
    if (loudest <= 0.0f) return;
    for (float& s : samples) s *= peak / loudest;
}

// A few milliseconds' fade at the end, so a clip never stops on a sample far from zero.
std::vector<float> FadedOut(std::vector<float> samples, int rate) {
    // A hundredth of a second, 441 samples at 44100 Hz, or the whole clip if it is shorter. The
    // loop counts back from the end, so the last sample becomes exactly zero.
    size_t fade = std::min(samples.size(), static_cast<size_t>(rate / 100));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return samples;
}

std::vector<float> Bubble(int variant, int rate) {
    float length = 0.16f + 0.025f * static_cast<float>(variant);
    std::vector<float> out(static_cast<size_t>(length * static_cast<float>(rate)));
    float base = 260.0f + 75.0f * static_cast<float>(variant);
    // A bubble's pitch rises as it leaves; two smaller ones follow.
    for (int k = 0; k < 3; ++k) {
        float start = 0.045f * static_cast<float>(k);
        float hz = base * (1.0f + 0.35f * static_cast<float>(k));
        float amplitude = 1.0f / (1.0f + static_cast<float>(k));
        float phase = 0.0f;
        float sweepLength = length - start;
        // The pitch climbs to 3.2 times `hz` at 0.12 s. Because it changes, the phase is added up
        // sample by sample; sin(TwoPi * f * t) would sweep too fast. `phase` is held by reference
        // so that it carries over between calls.
        Add(out, rate, start, sweepLength, false, [&, hz, amplitude](float t) {
            float f = hz * (1.0f + 2.2f * t / 0.12f);
            phase += TwoPi * f / static_cast<float>(rate);
            return amplitude * Envelope(t, 0.003f, 0.035f) * std::sin(phase);
        });
    }
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> Sonar(int rate) {
    std::vector<float> out(static_cast<size_t>(2.4f * static_cast<float>(rate)));
    for (int echo = 0; echo < 3; ++echo) {
        float gain = std::pow(0.35f, static_cast<float>(echo));
        // The pings start at 0, 0.55 and 1.1 s with gains 1, 0.35 and about 0.12. Each asks for
        // the full 2.4 s and Add trims the later ones.
        Add(out, rate, 0.55f * static_cast<float>(echo), 2.4f, false, [gain](float t) {
            float wobble = 1.0f + 0.002f * std::sin(TwoPi * 5.0f * t);
            return gain * Envelope(t, 0.006f, 0.45f) * std::sin(TwoPi * 1180.0f * wobble * t);
        });
    }
    Normalise(out, 0.6f);
    return out;
}

// Starts the notes `spacing` seconds apart and lets each ring to the end of the clip, so the last
// start must fall before `length`.
std::vector<float> Chime(int rate, std::initializer_list<int> notes, float spacing, float length, float decay) {
    std::vector<float> out(static_cast<size_t>(length * static_cast<float>(rate)));
    float start = 0.0f;
    for (int note : notes) {
        float hz = NoteHz(note);
        Add(out, rate, start, length - start, false, [hz, decay](float t) { return Bell(t, hz, decay); });
        start += spacing;
    }
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> Click(int rate) {
    std::vector<float> out(static_cast<size_t>(0.05f * static_cast<float>(rate)));
    Add(out, rate, 0.0f, 0.05f, false, [](float t) { return Envelope(t, 0.001f, 0.008f) * std::sin(TwoPi * 1800.0f * t); });
    Normalise(out, 0.5f);
    return out;
}

// Sixteen seconds of soft pads and a slow pluck over A minor, F, C, G; the tails wrap round, so
// the loop has no seam.
std::vector<float> Music(int rate) {
    constexpr float Bar = 4.0f;
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
    std::vector<float> out(static_cast<size_t>(Bar * 4.0f * static_cast<float>(rate)));
    for (int c = 0; c < 4; ++c) {
        float start = Bar * static_cast<float>(c);
        for (int note : chords[c]) {
            float hz = NoteHz(note);
            // A pad lasts 5.5 s, so it overlaps the next chord by 1.5 s; the last one starts at 12
            // s and runs 1.5 s into the beginning of the loop.
            Add(out, rate, start, Bar + 1.5f, true, [hz](float t) {
                // Squared below, this half sine is zero at both ends of the pad and fullest in the
                // middle, so chords cross-fade.
                float swell = std::sin(std::min(t / (Bar + 1.5f), 1.0f) * Pi);
                float detuned = std::sin(TwoPi * hz * t) + 0.5f * std::sin(TwoPi * hz * 1.004f * t) +
                                0.2f * std::sin(TwoPi * hz * 2.0f * t);
                return 0.12f * swell * swell * detuned;
            });
        }
        // A pluck on each beat, walking up the chord.
        for (int beat = 0; beat < 4; ++beat) {
            // An octave above the pad, with the fourth beat back on the chord's first note one
            // octave higher: the first chord gives 0, 3, 7, 12.
            float hz = NoteHz(chords[c][beat % 3] + 12 + (beat == 3 ? 12 : 0));
            Add(out, rate, start + static_cast<float>(beat), 1.2f, true,
                [hz](float t) { return 0.18f * Envelope(t, 0.01f, 0.35f) * std::sin(TwoPi * hz * t); });
        }
    }
    Normalise(out, 0.45f);
    return out;
}

// `lengthSeconds` is only reported, not passed to `render`, so it has to be kept equal to the
// length the recipe itself uses.
struct ClipInfo {
    float lengthSeconds;
    std::function<std::vector<float>(int)> render;
};

const std::map<std::string, ClipInfo, std::less<>>& Clips() {
    static const std::map<std::string, ClipInfo, std::less<>> clips = [] {
        std::map<std::string, ClipInfo, std::less<>> all;
        for (int i = 1; i <= 6; ++i) {
            all.emplace("bubble_" + std::to_string(i),
                        ClipInfo{0.16f + 0.025f * static_cast<float>(i), [i](int rate) { return Bubble(i, rate); }});
        }
        all.emplace("sonar", ClipInfo{2.4f, Sonar});
        all.emplace("cargo_full", ClipInfo{0.9f, [](int rate) { return Chime(rate, {19, 15}, 0.18f, 0.9f, 0.25f); }});
        all.emplace("cargo_delivered",
                    ClipInfo{1.0f, [](int rate) { return Chime(rate, {3, 7, 10, 15}, 0.08f, 1.0f, 0.3f); }});
        all.emplace("reward",
                    ClipInfo{1.3f, [](int rate) { return Chime(rate, {10, 14, 17, 22, 26}, 0.07f, 1.3f, 0.4f); }});
        all.emplace("coin", ClipInfo{0.35f, [](int rate) { return Chime(rate, {27, 34}, 0.05f, 0.35f, 0.1f); }});
        all.emplace("click", ClipInfo{0.05f, Click});
        all.emplace("music", ClipInfo{16.0f, Music});
        return all;
    }();
    return clips;
}

} // namespace

std::string ClipSynth::Canonical(std::string_view clipName) {
    std::string name;
    for (char c : clipName) {
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        name.push_back(lower == '-' || lower == ' ' ? '_' : lower);
    }
    // Drops the 12 characters of the prefix: "Bubble-Blow-3" is "bubble_blow_3" by now and becomes
    // "bubble_3".
    if (name.rfind("bubble_blow_", 0) == 0) name = "bubble_" + name.substr(12);
    static const std::map<std::string, std::string, std::less<>> aliases = {
        {"delivery", "cargo_delivered"}, {"hold_full", "cargo_full"}, {"sonar_ping", "sonar"},
        {"ads_reward", "reward"},        {"background_music", "music"}, {"back_music", "music"},
    };
    if (auto alias = aliases.find(name); alias != aliases.end()) name = alias->second;
    // The table decides what exists, so "bubble_9" comes out empty although it is well formed.
    return Clips().count(name) != 0 ? name : std::string();
}

std::vector<ClipSynth::Known> ClipSynth::KnownClips() {
    std::vector<Known> known;
    for (const auto& [name, info] : Clips()) known.push_back({name, info.lengthSeconds});
    return known;
}

std::vector<float> ClipSynth::Render(std::string_view clipName, int sampleRate) {
    std::string name = Canonical(clipName);
    if (name.empty() || sampleRate <= 0) return {};
    // Canonical returns only names in the table or an empty one, so this lookup cannot miss.
    std::vector<float> samples = Clips().find(name)->second.render(sampleRate);
    // The music wraps round into its own start instead.
    return name == "music" ? samples : FadedOut(std::move(samples), sampleRate);
}

} // namespace engine
