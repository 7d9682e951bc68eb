#include "game/models/BigFishModel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

namespace {
constexpr float NewTargetDistance = 0.1f;
} // namespace

void BigFishModel::Awake() {
    _angle = _startAngle;
    _currentTargetVector = GetRandomtargetVector();
}

void BigFishModel::FixedUpdate() {
    if (_fishData == nullptr || _targetTransform == nullptr) return;
    Move();
    Rotate();
}

void BigFishModel::Move() {
    const engine::Vector3 position = transform().Position();
    if (engine::Distance(_currentTargetVector, position) < NewTargetDistance)
        _currentTargetVector = GetRandomtargetVector();
    transform().Translate(engine::Normalized(_currentTargetVector - position) * _fishData->Speed);
}

void BigFishModel::Rotate() {
    const engine::Vector3 heading = engine::Normalized(_currentTargetVector - transform().Position());
    // On the point itself there is no heading; the fish keeps facing the way it swam.
    if (heading == engine::Vector3(0.0f)) return;
    transform().SetRotation(engine::LookRotation(heading, engine::Up()));
}

engine::Vector3 BigFishModel::GetRandomtargetVector() {
    if (!engine::Log::Assert(_fishData != nullptr && _targetTransform != nullptr,
                             "BigFishModel: set the fish data and the circle's centre before set-up")) {
        return transform().Position();
    }
    const float angle = _angle;
    // A quarter turn one time in three, straight across otherwise; the angle is never wrapped.
    const int32_t draw = random().Range(0, 3);
    _angle = draw == 0 ? angle + 90.0f : angle + 180.0f;
    const engine::Vector3 centre = _targetTransform->Position();
    const float radius = _fishData->AreaRadius;
    return {centre.x + radius * std::sin(angle * engine::Deg2Rad), centre.y,
            centre.z + radius * std::cos(angle * engine::Deg2Rad)};
}

} // namespace game
