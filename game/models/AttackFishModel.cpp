#include "game/models/AttackFishModel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/models/AttackTriggerListener.h"

namespace game {

void AttackFishModel::Awake() {
    // Replaces the base set-up: an attacking fish takes no player bonuses or slow-down.
    if (_triggerListener != nullptr) {
        _triggerListener->FishAttacksAction.Add(this, &AttackFishModel::OnFishAttack);
        _triggerListener->FishStartAttackAction.Add(this, &AttackFishModel::OnFishStartAttack);
    }
    _attackFishData = dynamic_cast<const AttackFishAreaSO*>(_fishData);
    if (_attackFishData == nullptr) {
        engine::Log::Error("Cast error");
        return;
    }
    _pursuiteDelay.emplace(_attackFishData->PursuitDelayTime);
}

void AttackFishModel::OnDestroy() {
    if (_triggerListener == nullptr) return;
    _triggerListener->FishAttacksAction.Remove(this, &AttackFishModel::OnFishAttack);
    _triggerListener->FishStartAttackAction.Remove(this, &AttackFishModel::OnFishStartAttack);
}

void AttackFishModel::InterruptCatching() {
    // Every state; the fish chases the catcher it got away from.
    if (!engine::Log::Assert(_fishData != nullptr, "AttackFishModel::InterruptCatching: the fish has no FishAreaSO"))
        return;
    BreakOff(game::FishStatus::Pursuiting, [this] { return PursuiteDelay(); });
}

engine::Vector3 AttackFishModel::GetVelocity() {
    const engine::Vector3 position = transform().Position();
    switch (_fishStatus) {
    case game::FishStatus::Free:
        _direction = engine::Normalized(_currentTargetVector - position);
        break;
    case game::FishStatus::Catching:
    case game::FishStatus::Catched:
    case game::FishStatus::Pursuiting:
        if (_submarineTransform != nullptr) _direction = engine::Normalized(_submarineTransform->Position() - position);
        break;
    default:
        break;
    }
    return _direction;
}

void AttackFishModel::Move() {
    switch (_fishStatus) {
    case game::FishStatus::Catching:
    case game::FishStatus::Pursuiting:
        // A held attack fish swims into its catcher.
        if (_submarineTransform != nullptr) {
            transform().Translate(engine::Normalized(_submarineTransform->Position() - transform().Position()) *
                                  _currentSpeed);
        }
        break;
    case game::FishStatus::Catched:
        MoveToCatcher(FightersArriveDistance);
        break;
    default:
        break;
    }
}

void AttackFishModel::OnFishStartAttack(engine::Transform& dir) {
    // In every state, keeping the current speed: a reeled-in fish chases at its reeling speed.
    _submarineTransform = &dir;
    _fishStatus = game::FishStatus::Pursuiting;
}

void AttackFishModel::OnFishAttack(PlayerHealthController& healthController) {
    if (_fishStatus != game::FishStatus::Catching && _fishStatus != game::FishStatus::Pursuiting) return;
    // Without attack data (a content error logged at set-up) the bite does no damage but still calms it.
    if (_attackFishData != nullptr) healthController.TakeDamage(_attackFishData->Damage);
    if (_fishStatus == game::FishStatus::Pursuiting) _fishStatus = game::FishStatus::Free;
}

engine::Routine AttackFishModel::PursuiteDelay() {
    // Without attack data there is no pursuit wait: the chase ends on the next frame.
    if (_pursuiteDelay) {
        co_await *_pursuiteDelay;
    } else {
        co_await engine::NextFrame{};
    }
    if (_fishStatus == game::FishStatus::Pursuiting) _fishStatus = game::FishStatus::Free;
}

} // namespace game
