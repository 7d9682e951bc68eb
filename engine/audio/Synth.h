#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// Building helpers for sounds made by code (see ClipLibrary): voices laid over a buffer of mono
// samples, envelopes, a struck bell, and the finishing touches every short effect wants.
namespace engine::synth {

/// Hertz of the note `semitones` above (or below) A4 = 440 Hz.
float NoteHz(int semitones);
/// A buffer of `seconds` of silence at `sampleRate`.
std::vector<float> Silence(float seconds, int sampleRate);
/// Adds `seconds` of `voice(t)` (t seconds since the voice began) from `startSeconds` on. With
/// `wrap` the samples past the end continue at the beginning, which makes a loop seamless.
void Add(std::vector<float>& out, int sampleRate, float startSeconds, float seconds, bool wrap,
         const std::function<float(float t)>& voice);
/// Rises over `attack` seconds, then decays by e every `decay` seconds.
float Envelope(float t, float attack, float decay);
/// A struck bell at `hz`: a fundamental and two inharmonic partials, dying over `decay` seconds.
float Bell(float t, float hz, float decay);
/// Notes struck one after another `spacing` seconds apart, as bells, over `seconds` in all.
std::vector<float> Chime(int sampleRate, std::initializer_list<int> notes, float spacing, float seconds, float decay);
/// A random value in [-1, 1] for sample `index`, the same every time: noise that repeats.
float Noise(uint32_t index);
/// Scales the samples so the loudest is at `peak`.
void Normalise(std::vector<float>& samples, float peak);
/// A few milliseconds' fade at the end, so a clip never stops on a sample far from zero.
std::vector<float> FadedOut(std::vector<float> samples, int sampleRate);

} // namespace engine::synth
