/*
 * Builds mono sample buffers by arithmetic. Silence sizes a buffer, Add sums voices into it and
 * Normalise brings the sum, which can pass 1 where voices overlap, to a chosen peak; Chime runs
 * that sequence with Bell as the voice. Nothing is kept between calls.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::synth {

namespace {
constexpr float TwoPi = 2.0f * Pi;
} // namespace

float NoteHz(int semitones) {
    // Twelve semitones double the pitch: 12 gives 880 Hz, -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

std::vector<float> Silence(float seconds, int sampleRate) {
    return std::vector<float>(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
}

void Add(std::vector<float>& out, int sampleRate, float startSeconds, float seconds, bool wrap,
         const std::function<float(float t)>& voice) {
    auto first = static_cast<int64_t>(startSeconds * static_cast<float>(sampleRate));
    auto count = static_cast<int64_t>(seconds * static_cast<float>(sampleRate));
    auto size = static_cast<int64_t>(out.size());
    // An empty buffer would make the modulo below divide by zero.
    if (size == 0) return;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= size) {
            if (!wrap) break;
            // In a buffer of 100 samples, position 105 lands on 5. The modulo also handles a voice
            // longer than the whole buffer.
            at %= size;
        }
        out[static_cast<size_t>(at)] += voice(static_cast<float>(i) / static_cast<float>(sampleRate));
    }
}

float Envelope(float t, float attack, float decay) {
    // Both times are divisors and must be above zero. Once the attack is over, the level at t =
    // decay is about 0.37.
    return std::min(t / attack, 1.0f) * std::exp(-t / decay);
}

float Bell(float t, float hz, float decay) {
    float e = Envelope(t, 0.004f, decay);
    // The upper partials carry an extra decay, so the strike starts bright and settles towards the
    // fundamental.
    return e * (std::sin(TwoPi * hz * t) * 0.6f + std::sin(TwoPi * hz * 2.76f * t) * 0.25f * std::exp(-t * 3.0f) +
                std::sin(TwoPi * hz * 5.4f * t) * 0.1f * std::exp(-t * 6.0f));
}

std::vector<float> Chime(int sampleRate, std::initializer_list<int> notes, float spacing, float seconds, float decay) {
    std::vector<float> out = Silence(seconds, sampleRate);
    float start = 0.0f;
    for (int note : notes) {
        float hz = NoteHz(note);
        // Each note rings for the time left. One starting past the end gets a negative length, and
        // Add then writes nothing.
        Add(out, sampleRate, start, seconds - start, false, [hz, decay](float t) { return Bell(t, hz, decay); });
        start += spacing;
    }
    Normalise(out, 0.7f);
    return out;
}

float Noise(uint32_t index) {
    uint32_t h = index * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    // The low 16 bits run from 0 to 65535, which maps to exactly -1 to 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from and would divide by zero.
    if (loudest <= 0.0f) return;
    for (float& s : samples) s *= peak / loudest;
}

std::vector<float> FadedOut(std::vector<float> samples, int sampleRate) {
    // A hundredth of a second, 441 samples at 44100 Hz, or the whole clip if shorter. The loop
    // runs backwards from the last sample, which becomes 0.
    size_t fade = std::min(samples.size(), static_cast<size_t>(sampleRate / 100));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return samples;
}

} // namespace engine::synth
