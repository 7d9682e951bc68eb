/*
 * Synthesises the game's sounds sample by sample and registers each under a name with its length
 * and a function that renders it at a given rate. A maker starts from a silent buffer, layers
 * tones and noise into it with Add, and normalises the sum last, so the layers' gains matter only
 * relative to each other. Effects also pass through FadedOut, while the music is left to wrap.
 * GameClip uses the same registrations just to check names and read lengths, so no audio is
 * rendered there.
 */
#include "game/art/GameSounds.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::art {
namespace {

using namespace engine::synth;

constexpr float TwoPi = 2.0f * engine::Pi;

// Higher variants are longer and higher: variant 1 lasts 0.185 s from a base of 335 Hz, variant 6
// lasts 0.31 s from 710 Hz. BuildClipLibrary repeats the length formula, so the two must change
// together.
std::vector<float> Bubble(int variant, int rate) {
    const float length = 0.16f + 0.025f * static_cast<float>(variant);
    std::vector<float> out = Silence(length, rate);
    const float base = 260.0f + 75.0f * static_cast<float>(variant);
    // A bubble's pitch rises as it leaves; two smaller ones follow.
    for (int k = 0; k < 3; ++k) {
        const float start = 0.045f * static_cast<float>(k);
        const float hz = base * (1.0f + 0.35f * static_cast<float>(k));
        const float amplitude = 1.0f / (1.0f + static_cast<float>(k));
        float phase = 0.0f;
        // The pitch moves, so the phase is summed one sample at a time; sin(TwoPi * f * t) with a
        // changing f would sweep further than intended. This needs the function to be called once
        // per sample, in order. `phase` is declared inside the loop so that each of the three
        // bubbles starts from zero.
        Add(out, rate, start, length - start, false, [&, hz, amplitude](float t) {
            const float f = hz * (1.0f + 2.2f * t / 0.12f);
            phase += TwoPi * f / static_cast<float>(rate);
            return amplitude * Envelope(t, 0.003f, 0.035f) * std::sin(phase);
        });
    }
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> Sonar(int rate) {
    std::vector<float> out = Silence(2.4f, rate);
    for (int echo = 0; echo < 3; ++echo) {
        // The echoes come 0.55 s apart with gains 1, 0.35 and about 0.12.
        const float gain = std::pow(0.35f, static_cast<float>(echo));
        Add(out, rate, 0.55f * static_cast<float>(echo), 2.4f, false, [gain](float t) {
            // The wobble scales the whole product with t, so the vibrato deepens as the ping rings
            // on: the pitch swing is roughly 0.063 * t of the 1180 Hz, while the envelope is
            // fading it.
            const float wobble = 1.0f + 0.002f * std::sin(TwoPi * 5.0f * t);
            return gain * Envelope(t, 0.006f, 0.45f) * std::sin(TwoPi * 1180.0f * wobble * t);
        });
    }
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> Click(int rate) {
    std::vector<float> out = Silence(0.05f, rate);
    Add(out, rate, 0.0f, 0.05f, false, [](float t) { return Envelope(t, 0.001f, 0.008f) * std::sin(TwoPi * 1800.0f * t); });
    Normalise(out, 0.5f);
    return out;
}

// A claw on its way: a quick rising whistle over a hiss.
std::vector<float> Claw(int rate) {
    std::vector<float> out = Silence(0.22f, rate);
    float phase = 0.0f;
    int index = 0;
    Add(out, rate, 0.0f, 0.22f, false, [&](float t) {
        // The whistle climbs from 380 Hz to about 1524 Hz over the 0.22 s. As in Bubble, the phase
        // is accumulated because the frequency changes with every sample.
        phase += TwoPi * (380.0f + 5200.0f * t) / static_cast<float>(rate);
        const float hiss = Noise(static_cast<uint32_t>(index++)) * 0.25f;
        return Envelope(t, 0.01f, 0.07f) * (std::sin(phase) * 0.7f + hiss);
    });
    Normalise(out, 0.45f);
    return out;
}

// A bite on the hull: a dull knock and a short crunch.
std::vector<float> Bite(int rate) {
    std::vector<float> out = Silence(0.35f, rate);
    int index = 0;
    float smoothed = 0.0f;
    Add(out, rate, 0.0f, 0.35f, false, [&](float t) {
        // A one-pole low-pass filter: each sample moves 18% of the way to the new noise value,
        // which takes the hiss out of the crunch. Filtering also makes the noise quieter, hence
        // the 1.6 gain below.
        smoothed += (Noise(static_cast<uint32_t>(index++)) - smoothed) * 0.18f;
        // The bracket is multiplied by t again, so the heard pitch is its derivative, 95 - 80 * t:
        // it drops from 95 Hz to 67 Hz by the end of the clip.
        const float knock = std::sin(TwoPi * (95.0f - 40.0f * t) * t) * Envelope(t, 0.002f, 0.09f);
        return knock + smoothed * 1.6f * Envelope(t, 0.001f, 0.04f);
    });
    Normalise(out, 0.65f);
    return out;
}

// The submarine lost: a falling moan with bubbles rising away from it.
std::vector<float> Death(int rate) {
    std::vector<float> out = Silence(1.4f, rate);
    float phase = 0.0f;
    Add(out, rate, 0.0f, 1.4f, false, [&](float t) {
        // The pitch falls by 1.1 octaves a second, ending at about a third of where it began. The
        // overtone on the next line doubles the same phase, which keeps it exactly an octave above
        // throughout the fall.
        phase += TwoPi * NoteHz(-5) * std::pow(0.5f, t * 1.1f) / static_cast<float>(rate);
        return Envelope(t, 0.03f, 0.5f) * (std::sin(phase) + 0.3f * std::sin(phase * 2.0f));
    });
    for (int k = 0; k < 4; ++k) {
        const std::vector<float> bubble = Bubble(k + 1, rate);
        // The bubbles start at 0.3, 0.48, 0.66 and 0.84 s, converted to sample indices. They are
        // mixed in before Normalise so that moan and bubbles are levelled together, and the bound
        // on `at + i` keeps a longer bubble from writing past the buffer.
        const auto at = static_cast<size_t>((0.3f + 0.18f * static_cast<float>(k)) * static_cast<float>(rate));
        for (size_t i = 0; i < bubble.size() && at + i < out.size(); ++i) out[at + i] += bubble[i] * 0.35f;
    }
    Normalise(out, 0.65f);
    return out;
}

// A low rumble as a wall sinks into the sand.
std::vector<float> WallOpen(int rate) {
    std::vector<float> out = Silence(2.0f, rate);
    int index = 0;
    float smoothed = 0.0f;
    Add(out, rate, 0.0f, 2.0f, false, [&](float t) {
        // The factor is much smaller than the one in Bite, so far less of the high end survives
        // and the noise becomes a rumble. It also needs more gain to be heard.
        smoothed += (Noise(static_cast<uint32_t>(index++)) - smoothed) * 0.02f;
        // Half a sine over the clip: silent at 0 s, full at 1 s and silent again at 2 s.
        const float swell = std::sin(std::min(t / 2.0f, 1.0f) * engine::Pi);
        return swell * (smoothed * 3.0f + 0.3f * std::sin(TwoPi * 55.0f * t));
    });
    Normalise(out, 0.55f);
    return out;
}

// Sixteen seconds of soft pads and a slow pluck over A minor, F, C, G; the tails wrap round, so
// the loop has no seam.
std::vector<float> Music(int rate) {
    constexpr float Bar = 4.0f;
    // Semitone offsets for NoteHz, where 0 is an A: -12, -9, -5 is the A minor chord. Neighbouring
    // chords are voiced close together, and the first two share -12 and -9.
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
    std::vector<float> out = Silence(Bar * 4.0f, rate);
    for (int c = 0; c < 4; ++c) {
        const float start = Bar * static_cast<float>(c);
        for (int note : chords[c]) {
            const float hz = NoteHz(note);
            // Each pad outlasts its bar by 1.5 s and so crossfades with the next chord. The last
            // one runs from 12 s to 17.5 s, and the `true` lets its tail land on the start of the
            // loop.
            Add(out, rate, start, Bar + 1.5f, true, [hz](float t) {
                const float swell = std::sin(std::min(t / (Bar + 1.5f), 1.0f) * engine::Pi);
                // The second partial is 0.4% sharp and beats slowly against the first, about 0.9
                // times a second at 220 Hz, which makes the pad shimmer.
                const float detuned = std::sin(TwoPi * hz * t) + 0.5f * std::sin(TwoPi * hz * 1.004f * t) +
                                      0.2f * std::sin(TwoPi * hz * 2.0f * t);
                return 0.12f * swell * swell * detuned;
            });
        }
        // A pluck on each beat, walking up the chord.
        for (int beat = 0; beat < 4; ++beat) {
            // Beats 0 to 2 play the chord's notes an octave above the pad, and beat 3 returns to
            // the lowest note two octaves up. Over A minor this gives 0, 3, 7, 12.
            const float hz = NoteHz(chords[c][beat % 3] + 12 + (beat == 3 ? 12 : 0));
            Add(out, rate, start + static_cast<float>(beat), 1.2f, true,
                [hz](float t) { return 0.18f * Envelope(t, 0.01f, 0.35f) * std::sin(TwoPi * hz * t); });
        }
    }
    Normalise(out, 0.45f);
    return out;
}

// An effect as it is heard: faded out at its end, so it never stops with a click.
engine::ClipLibrary::Render Effect(std::vector<float> (*make)(int rate)) {
    return [make](int rate) { return FadedOut(make(rate), rate); };
}

} // namespace

// The lengths given here are what GameClip reports, while the makers set their buffer lengths
// themselves, so a change to one has to be made in the other as well.
engine::ClipLibrary BuildClipLibrary() {
    engine::ClipLibrary clips;
    for (int i = 1; i <= 6; ++i) {
        clips.Add("bubble_" + std::to_string(i), 0.16f + 0.025f * static_cast<float>(i),
                  [i](int rate) { return FadedOut(Bubble(i, rate), rate); });
    }
    clips.Add("sonar", 2.4f, Effect(Sonar));
    clips.Add("cargo_full", 0.9f, [](int rate) { return FadedOut(Chime(rate, {19, 15}, 0.18f, 0.9f, 0.25f), rate); });
    clips.Add("cargo_delivered", 1.0f,
              [](int rate) { return FadedOut(Chime(rate, {3, 7, 10, 15}, 0.08f, 1.0f, 0.3f), rate); });
    clips.Add("reward", 1.3f, [](int rate) { return FadedOut(Chime(rate, {10, 14, 17, 22, 26}, 0.07f, 1.3f, 0.4f), rate); });
    clips.Add("coin", 0.35f, [](int rate) { return FadedOut(Chime(rate, {27, 34}, 0.05f, 0.35f, 0.1f), rate); });
    clips.Add("level_up", 1.5f,
              [](int rate) { return FadedOut(Chime(rate, {3, 7, 10, 15, 19, 22}, 0.09f, 1.5f, 0.45f), rate); });
    clips.Add("purchase", 0.6f, [](int rate) { return FadedOut(Chime(rate, {22, 29, 34}, 0.06f, 0.6f, 0.15f), rate); });
    clips.Add("click", 0.05f, Effect(Click));
    clips.Add("claw", 0.22f, Effect(Claw));
    clips.Add("bite", 0.35f, Effect(Bite));
    clips.Add("death", 1.4f, Effect(Death));
    clips.Add("wall_open", 2.0f, Effect(WallOpen));
    // The music wraps round into its own start instead of fading.
    clips.Add("music", 16.0f, Music);
    return clips;
}

engine::AudioClip GameClip(std::string_view name) {
    // Rendering nothing, the library only answers lengths here; it is made once.
    static const engine::ClipLibrary clips = BuildClipLibrary();
    // The library is asked before LengthOf is reached, so an unknown name ends in an empty clip
    // and never in a length lookup.
    if (!engine::Log::Assert(clips.Has(name), "GameClip: the game has no sound called " + std::string(name))) return {};
    return {std::string(name), clips.LengthOf(name)};
}

} // namespace game::art
