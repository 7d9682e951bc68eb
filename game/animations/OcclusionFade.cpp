/*
 * Each late update tests points along the body against the segment from the camera to the target,
 * then moves the material's alpha a step toward a ghost or its full value. Set records the
 * renderer's current alpha as the full value, so it has to be called while the material is
 * unfaded. Until Awake has fetched the scene's cameras, or while renderer or target is null,
 * nothing changes.
 */
#include "game/animations/OcclusionFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace game {
namespace {

// The faded swimmer's share of its own alpha, and how quickly it fades either way (per second).
constexpr float GhostShare = 0.1f;
constexpr float FadeRate = 3.0f;
// Points along the body tested against the line of sight.
constexpr int BodySamples = 7;

float DistanceToSegment(engine::Vector3 point, engine::Vector3 from, engine::Vector3 to, float& along) {
    const engine::Vector3 span = to - from;
    const float lengthSquared = glm::dot(span, span);
    // The clamp keeps the nearest point on the segment: along is 0 at the eye and 1 at the target.
    // Coinciding ends give 0 rather than a division by zero.
    along = lengthSquared > 0.0f ? std::clamp(glm::dot(point - from, span) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (from + span * along));
}

} // namespace

void OcclusionFade::Set(engine::MeshRenderer* renderer, const engine::Transform* target, float length,
                        float halfWidth) {
    _renderer = renderer;
    _target = target;
    _length = length;
    _halfWidth = halfWidth;
    _opaqueAlpha = renderer != nullptr ? renderer->material.color.w : 1.0f;
}

void OcclusionFade::Awake() {
    _cameras = &engine::CameraSystem::Of(scene());
}

void OcclusionFade::LateUpdate() {
    if (_renderer == nullptr || _target == nullptr || _cameras == nullptr) return;
    const engine::Vector3 eye = _cameras->ViewPose().position;
    const engine::Vector3 goal = _target->Position();
    const engine::Vector3 middle = transform().Position();
    const engine::Vector3 heading = transform().Forward() * (_length * 0.5f);
    _covers = false;
    for (int i = 0; i < BodySamples && !_covers; ++i) {
        // Spreads the samples over -1 to 1, tail to nose: i = 0 gives -1, i = 3 the middle, i = 6
        // gives 1.
        const float t = static_cast<float>(i) / static_cast<float>(BodySamples - 1) * 2.0f - 1.0f;
        float along = 0.0f;
        const float distance = DistanceToSegment(middle + heading * t, eye, goal, along);
        // Only what lies before the target along the sight line hides it.
        _covers = distance < _halfWidth && along < 0.98f;
    }
    const float wanted = _covers ? _opaqueAlpha * GhostShare : _opaqueAlpha;
    float& alpha = _renderer->material.color.w;
    // Scaling by the full alpha makes every fade last equally long: the 0.9 share at 3 per second
    // takes 0.3 seconds.
    const float step = FadeRate * _opaqueAlpha * time().deltaTime;
    alpha = alpha < wanted ? std::min(alpha + step, wanted) : std::max(alpha - step, wanted);
}

} // namespace game
