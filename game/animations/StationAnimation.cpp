#include "game/animations/StationAnimation.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenSystem.h"

namespace game {
namespace {

constexpr float SwellShare = 0.18f;
constexpr float PunchSeconds = 0.6f;
constexpr int PunchVibrato = 4;

} // namespace

void StationAnimation::Set(engine::Animator* animator, engine::Transform* model) {
    _animator = animator;
    _model = model;
}

void StationAnimation::Start() {
    if (_animator != nullptr) _seenEnteredTime = _animator->StateEnteredTime();
}

void StationAnimation::Update() {
    // The state's name is read only when the animator entered a state since the last frame.
    if (_animator == nullptr || _model == nullptr || _animator->StateEnteredTime() == _seenEnteredTime) return;
    _seenEnteredTime = _animator->StateEnteredTime();
    if (_animator->CurrentState() != OpenState) return;
    engine::TweenSystem& tweens = engine::TweenSystem::Of(scene());
    // A punch springs back to where it began: one begun mid-swell would settle the model bigger.
    if (tweens.IsTweening(*_model)) return;
    tweens.PunchScale(*_model, _model->LocalScale() * SwellShare, PunchSeconds, PunchVibrato, 0.5f);
}

} // namespace game
