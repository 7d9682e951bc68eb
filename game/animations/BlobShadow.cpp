#include "game/animations/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/models/SeaBedModel.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// A hair above the floor, so the floor never shows through; how much a unit of height spreads
// the shadow, and at what height it is gone.
constexpr float Lift = 0.12f;
constexpr float SpreadPerUnit = 0.03f;
constexpr float FadeHeight = 40.0f;

} // namespace

void BlobShadow::Set(const SeaBedModel* bed, engine::MeshRenderer* shadow, float width, float length) {
    _bed = bed;
    _shadow = shadow;
    _width = width;
    _length = length;
    _darkness = shadow != nullptr ? shadow->material.color.w : 0.0f;
}

void BlobShadow::LateUpdate() {
    if (_bed == nullptr || _shadow == nullptr) return;
    const engine::Vector3 here = transform().Position();
    const float floor = _bed->HeightAt(here.x, here.z);
    const float height = std::max(here.y - floor, 0.0f);
    engine::Transform& shadow = _shadow->transform();
    shadow.SetPosition({here.x, floor + Lift, here.z});
    // Flat on the floor, turned to the object's heading.
    const engine::Vector3 forward = transform().Forward();
    const float yaw = std::atan2(forward.x, forward.z);
    shadow.SetRotation(engine::QuaternionFromEuler({0.0f, glm::degrees(yaw), 0.0f}));
    const float spread = 1.0f + height * SpreadPerUnit;
    shadow.SetLocalScale({_width * spread, 1.0f, _length * spread});
    _shadow->material.color.w = _darkness * std::clamp(1.0f - height / FadeHeight, 0.0f, 1.0f) / spread;
}

} // namespace game
