#include "game/animations/BeaconBlink.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The lamp's glow between flashes, and how much a flash swells it.
constexpr float RestingGlow = 0.45f;
constexpr float FlashSwell = 0.4f;
// How quickly a flash dies away, per share of the period.
constexpr float Decay = 7.0f;

} // namespace

void BeaconBlink::Set(engine::MeshRenderer* lamp, float periodSeconds) {
    _lamp = lamp;
    _periodSeconds = std::max(periodSeconds, 0.05f);
    _size = lamp != nullptr ? lamp->transform().LocalScale().x : 1.0f;
}

void BeaconBlink::Update() {
    if (_lamp == nullptr) return;
    const float phase = std::fmod(time().time, _periodSeconds) / _periodSeconds;
    const float flash = std::exp(-phase * Decay);
    _lamp->material.glow = RestingGlow + (1.0f - RestingGlow) * flash;
    _lamp->transform().SetLocalScale(engine::Vector3(_size * (1.0f + FlashSwell * flash)));
}

} // namespace game
