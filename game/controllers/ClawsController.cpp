#include "game/controllers/ClawsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace game {

ClawsController::ClawsController() : CatchTrigger(engine::Animator::StringToHash("Catch")) {}

void ClawsController::Catch(engine::Transform* target) {
    _targetTransform = target;
    if (_startTransform != nullptr) transform().SetPosition(_startTransform->Position());
    if (_animator != nullptr) _animator->SetTrigger(CatchTrigger);
    engine::TweenSystem::Of(scene()).Scale(transform(), engine::Vector3(1.0f), _scaleDuration);
    StartCoroutine(FollowCor());
    if (_beam != nullptr) {
        _beam->gameObject().SetActive(true);
        UpdateBeam();
    }
}

void ClawsController::ResetClaw() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(scene());
    tweens.Scale(transform(), 0.0f, _unscaleDuration * 1.2f);
    // The way back ends where the origin is now, even if the boat moves on.
    const engine::Vector3 home = _startTransform != nullptr ? _startTransform->Position() : transform().Position();
    tweens.Move(transform(), home, _unscaleDuration).OnComplete([this] {
        // Switched off when the move ends, before the longer shrink reaches zero.
        gameObject().SetActive(false);
        if (_beam != nullptr) _beam->gameObject().SetActive(false);
        ClawDisabledAction.Invoke(gameObject().InstanceId());
    });
}

engine::Routine ClawsController::FollowCor() {
    // Resumed after the tweens of each frame, so while returning the move places the claw first and
    // this step then pulls it toward the fish: the returning claw trails toward its target.
    while (gameObject().ActiveInHierarchy()) {
        if (_targetTransform != nullptr) {
            const engine::Vector3 origin = _startTransform != nullptr ? _startTransform->Position()
                                                                      : transform().Position();
            const engine::Vector3 look = _targetTransform->Position() - origin;
            if (engine::Normalized(look) != engine::Vector3(0.0f)) transform().SetRotation(engine::LookRotation(look));
            const engine::Vector3 position = transform().Position();
            const float t = engine::Clamp01(_moveDuration);
            transform().SetPosition(position + (_targetTransform->Position() - position) * t);
        }
        co_await engine::NextFrame{};
    }
}

void ClawsController::LateUpdate() { UpdateBeam(); }

void ClawsController::UpdateBeam() {
    if (_beam == nullptr) return;
    if (_beam->PositionCount() != 2) _beam->SetPositionCount(2);
    _beam->SetPosition(0, _startTransform != nullptr ? _startTransform->Position() : transform().Position());
    _beam->SetPosition(1, transform().Position());
}

} // namespace game
