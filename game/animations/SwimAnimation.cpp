#include "game/animations/SwimAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Beats a second at rest and per body length a second of speed; reach of the swing at rest,
// per body length a second, and at most.
constexpr float IdleBeats = 0.7f;
constexpr float BeatsPerSpeed = 1.6f;
constexpr float IdleReach = 0.035f;
constexpr float ReachPerSpeed = 0.05f;
constexpr float MostReach = 0.13f;
constexpr float MostBeats = 5.0f;
// How quickly the measured speed is followed (per second): smooths the jerks of fixed steps.
constexpr float Follow = 6.0f;

} // namespace

void SwimAnimation::SetRenderer(engine::MeshRenderer* renderer, float bodyLength) {
    _renderer = renderer;
    _bodyLength = std::max(bodyLength, 1e-3f);
}

void SwimAnimation::OnEnable() {
    // A fish put back in its area must not count the jump as speed.
    _measured = false;
}

void SwimAnimation::LateUpdate() {
    const float dt = time().deltaTime;
    if (_renderer == nullptr || dt <= 0.0f) return;
    const engine::Vector3 here = transform().Position();
    if (_measured) {
        const float measured = glm::length(here - _lastPosition) / dt / _bodyLength;
        _speed += (std::min(measured, 20.0f) - _speed) * std::min(Follow * dt, 1.0f);
    }
    _lastPosition = here;
    _measured = true;

    engine::Sway& sway = _renderer->material.sway;
    const float beats = std::min(IdleBeats + BeatsPerSpeed * _speed, MostBeats);
    sway.phaseRadians = std::fmod(sway.phaseRadians + 2.0f * engine::Pi * beats * dt, 2.0f * engine::Pi);
    sway.amplitude = std::min(IdleReach + ReachPerSpeed * _speed, MostReach);
}

} // namespace game
