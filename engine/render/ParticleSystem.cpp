#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

#include <cmath>

namespace engine {

// Playing is a start time rather than a per-frame counter, so the answer does not depend on where
// this component's Update falls among the others, and idle effects cost nothing per frame.
float ParticleSystem::Elapsed() const {
    return time().time - _startTime;
}

void ParticleSystem::Play() {
    // As with any effect on a hidden object, playing one that is switched off does nothing.
    if (!IsEnabled() || !gameObject().ActiveInHierarchy()) return;
    _playing = true;
    _startTime = time().time;
    ++_playCount;
}

void ParticleSystem::Stop() {
    _playing = false;
}

bool ParticleSystem::IsPlaying() const {
    if (!_playing) return false;
    return looping || Elapsed() < durationSeconds;
}

float ParticleSystem::PlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    const float elapsed = Elapsed();
    if (looping && durationSeconds > 0.0f) return std::fmod(elapsed, durationSeconds);
    return elapsed;
}

void ParticleSystem::Awake() {
    RenderRegistry::Of(scene()).Add(*this);
}

void ParticleSystem::OnDestroy() {
    if (RenderRegistry* registry = scene().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

} // namespace engine
