/*
 * Steers a fish that swims away from its catcher, both while it is being caught and for a second
 * after the catch breaks off. InterruptCatching starts that second and EscapeDelay ends it; in
 * between, Move and GetVelocity treat Escaping like Catching.
 */
#include "game/models/EscapeFishModel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void EscapeFishModel::InterruptCatching() {
    // Every state: a catcher interrupts each fish that leaves its range, free or caught.
    if (!engine::Log::Assert(_fishData != nullptr, "EscapeFishModel::InterruptCatching: the fish has no FishAreaSO"))
        return;
    BreakOff(game::FishStatus::Escaping, [this] { return EscapeDelay(); });
}

engine::Vector3 EscapeFishModel::GetVelocity() {
    const engine::Vector3 position = transform().Position();
    // A missing catcher, or a status without a case, leaves the last _direction in force.
    switch (_fishStatus) {
    case game::FishStatus::Free:
        _direction = engine::Normalized(_currentTargetVector - position);
        break;
    case game::FishStatus::Catching:
    case game::FishStatus::Escaping:
        if (_submarineTransform != nullptr) _direction = engine::Normalized(position - _submarineTransform->Position());
        break;
    case game::FishStatus::Catched:
        if (_submarineTransform != nullptr) _direction = engine::Normalized(_submarineTransform->Position() - position);
        break;
    default:
        break;
    }
    return _direction;
}

void EscapeFishModel::Move() {
    switch (_fishStatus) {
    case game::FishStatus::Catching:
    case game::FishStatus::Escaping: {
        if (_submarineTransform == nullptr) break;
        // Straight away from the catcher in the horizontal plane; the fish keeps its height.
        const engine::Vector3 position = transform().Position();
        const engine::Vector3 catcher = _submarineTransform->Position();
        // With the fish at (3, 5, 4) and the catcher at (0, 9, 0) this is (0.6, 0, 0.8): the
        // height difference drops out before normalising, so it costs no horizontal speed.
        const engine::Vector3 away = engine::Normalized({position.x - catcher.x, 0.0f, position.z - catcher.z});
        transform().Translate(away * _currentSpeed);
        break;
    }
    case game::FishStatus::Catched:
        MoveToCatcher(FightersArriveDistance);
        break;
    default:
        break;
    }
}

engine::Routine EscapeFishModel::EscapeDelay() {
    co_await _escapeDelay;
    // The status may have changed during the wait; only a fish that is still Escaping is set free.
    if (_fishStatus == game::FishStatus::Escaping) _fishStatus = game::FishStatus::Free;
}

} // namespace game
