/*
 * Works out what a source is playing from start times and the scene's clock, with no update per
 * frame. Play and PlayOneShot record a start time and a fresh id, and the queries compare that
 * record with Now when asked. Awake and OnDestroy keep the source listed with the scene's
 * AudioSystem, and disabling it drops everything it was playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Shared by all sources, so main clips and one-shots never get the same id. Starting at 1 leaves
// 0, the initial _voiceId, for a source not yet played.
std::atomic<uint64_t> nextVoiceId{1};

// Playing is measured from a start time in game time, so the answer does not depend on where this
// component's Update falls among the others, and a silent source costs nothing per frame.
bool StillPlaying(const AudioClip& clip, float elapsed, bool loop) {
    return loop || elapsed < clip.lengthSeconds;
}

float PositionIn(const AudioClip& clip, float elapsed, bool loop) {
    // Without this, a looping clip of length 0 would reach fmod with a zero divisor and get NaN. A
    // 2 s loop at 5 s is at 1 s.
    if (clip.lengthSeconds <= 0.0f) return 0.0f;
    if (loop) return std::fmod(std::max(elapsed, 0.0f), clip.lengthSeconds);
    return std::clamp(elapsed, 0.0f, clip.lengthSeconds);
}

} // namespace

float AudioSource::Now() const {
    return time().time;
}

bool AudioSource::CanPlay() const {
    if (IsEnabled() && gameObject().ActiveInHierarchy()) return true;
    Log::Warning("AudioSource on '" + gameObject().name + "' cannot play while disabled or inactive");
    return false;
}

void AudioSource::Play() {
    if (!clip.IsValid()) {
        Log::Warning("AudioSource on '" + gameObject().name + "' has no clip to play");
        return;
    }
    if (!CanPlay()) return;
    _playing = true;
    _startTime = Now();
    _voiceId = nextVoiceId++;
}

void AudioSource::Stop() {
    _playing = false;
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    // _playing stays set after a clip runs out; the length test ends it. The current clip and loop
    // are read, so changing either affects a sound already started.
    return _playing && StillPlaying(clip, Now() - _startTime, loop);
}

float AudioSource::PlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    return PositionIn(clip, Now() - _startTime, loop);
}

void AudioSource::DropFinishedOneShots() {
    const float now = Now();
    std::erase_if(_oneShots,
                  [now](const OneShot& shot) { return !StillPlaying(shot.clip, now - shot.startTime, false); });
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
    if (!oneShotClip.IsValid()) {
        Log::Warning("AudioSource on '" + gameObject().name + "' was given an empty one-shot clip");
        return;
    }
    if (!CanPlay()) return;
    // Finished one-shots are removed here, when another is added, which keeps the list from
    // growing without a per-frame pass.
    DropFinishedOneShots();
    _oneShots.push_back(OneShot{nextVoiceId++, oneShotClip, Now(), std::max(volumeScale, 0.0f)});
}

std::vector<AudioSource::Voice> AudioSource::Voices() const {
    std::vector<Voice> voices;
    AppendVoices(voices);
    return voices;
}

void AudioSource::AppendVoices(std::vector<Voice>& voices) const {
    const float now = Now();
    // Read at each call, so a volume change reaches sounds already playing, while a one-shot's
    // scale stays as given.
    const float level = std::clamp(volume, 0.0f, 1.0f);
    if (IsPlaying())
        voices.push_back(Voice{_voiceId, &clip, PositionIn(clip, now - _startTime, loop), level, loop, false});
    for (const OneShot& shot : _oneShots) {
        const float elapsed = now - shot.startTime;
        // The list may still hold finished one-shots, and this const method can only skip them.
        if (!StillPlaying(shot.clip, elapsed, false)) continue;
        voices.push_back(
            Voice{shot.id, &shot.clip, PositionIn(shot.clip, elapsed, false), level * shot.volumeScale, false, true});
    }
}

void AudioSource::Awake() {
    AudioSystem::Of(scene()).Add(*this);
}

void AudioSource::OnDestroy() {
    // Looks the system up without creating it, as Of would do in the middle of destruction.
    if (AudioSystem* audio = scene().GetSystem<AudioSystem>()) audio->Remove(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip.IsValid()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
