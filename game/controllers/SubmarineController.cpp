#include "game/controllers/SubmarineController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"
#include "game/managers/StatsManager.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A stick deflection at or below this on both axes counts as at rest.
constexpr float SteeringThreshold = 0.01f;
// A yaw change per step at or below this (degrees) counts as running straight.
constexpr float TurnThreshold = 0.5f;

// Normalised linear interpolation the shorter way round (what the model's turns are built on).
engine::Quaternion Nlerp(engine::Quaternion from, engine::Quaternion to, float t) {
    t = engine::Clamp01(t);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(engine::Quaternion(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                             from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

// An angle in [0, 360) as a signed angle in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

} // namespace

void SubmarineController::Awake() {
    _currentSpeed = _speedHorizontal;
    if (_childTransform != nullptr) _prevYRot = _childTransform->EulerAngles().y;
    engine::Log::Assert(_rb != nullptr && _childTransform != nullptr,
                        "SubmarineController: set the physics body and the model before set-up");
    if (StatsManager* stats = StatsManager::Instance()) stats->StatsUpdatedAction.Add(this, &SubmarineController::OnStatsUpdated);
}

void SubmarineController::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->StatsUpdatedAction.Remove(this, &SubmarineController::OnStatsUpdated);
    }
}

void SubmarineController::OnStatsUpdated(const PlayerStatsData& data) {
    const float speed = UpgradesCalculator::GetSpeed(data.ModifierLevel(ModifiersEnum::Speed)).value;
    const float extra = UpgradesCalculator::GetExtraSpeed(data.ModifierLevel(ModifiersEnum::Extra_Speed), data.BoatLevel()).value;
    _currentSpeed = _speedHorizontal * (speed + extra) / UpgradesCalculator::BoatSpeedBaseValue;
}

void SubmarineController::RestoreSubmarine() {
    if (_baseTransform == nullptr) return;
    const engine::Vector3 base = _baseTransform->Position();
    const engine::Vector3 current = transform().Position();
    transform().SetPosition({base.x, current.y, base.z});
}

engine::Vector3 SubmarineController::CalculateMovementDirection(float horizontal, float vertical) const {
    // World axes: the stick does not follow the camera or the model's heading.
    return engine::Normalized(engine::Right() * horizontal + engine::Forward() * vertical);
}

void SubmarineController::FixedUpdate() {
    if (_rb == nullptr || _childTransform == nullptr) return;
    const float h = _joystick != nullptr ? _joystick->Horizontal() : 0.0f;
    const float v = _joystick != nullptr ? _joystick->Vertical() : 0.0f;
    const float step = time().fixedDeltaTime;
    const float now = time().time;

    const engine::Vector3 direction = CalculateMovementDirection(h, v);
    // The larger axis, not the stick's length: a diagonal on a round stick runs slower.
    const float throttle = std::max(std::fabs(h), std::fabs(v));
    const engine::Vector3 target = direction * (throttle * step * _currentSpeed);
    const float blend = engine::Clamp01(step * _acceleraitionFactor);
    _rb->velocity = _rb->velocity + (target - _rb->velocity) * blend;

    // Added, not set: the model drifts around its height with the integral of the sine.
    engine::Vector3 modelPosition = _childTransform->Position();
    modelPosition.y += std::sin(now * _dumpingSpeedFactor) / _dumpingAmplitudeFactor;
    _childTransform->SetPosition(modelPosition);

    if (_cameraSwitchController != nullptr) {
        _cameraSwitchController->SwitchIdle(glm::length(_rb->velocity) <= _cameraSwitchThreshold);
    }

    if (std::fabs(h) > SteeringThreshold || std::fabs(v) > SteeringThreshold) {
        const engine::Quaternion heading = engine::LookRotation(direction, engine::Up());
        _childTransform->SetRotation(Nlerp(_childTransform->Rotation(), heading, _rotLerpSpeed));
        CalculateKhren();
    } else {
        const float yaw = engine::YawFromQuaternion(_childTransform->Rotation());
        const float roll = std::sin(now * _dumpingSpeedFactorRot) / _dumpingAmplitudeFactorRot;
        _childTransform->SetRotation(engine::QuaternionFromEuler({0.0f, yaw, roll}));
    }
    _prevYRot = engine::YawFromQuaternion(_childTransform->Rotation());
}

void SubmarineController::CalculateKhren() {
    const engine::Vector3 euler = _childTransform->EulerAngles();
    const float pitch = euler.x;
    const float yaw = euler.y;
    const float roll = Signed(euler.z);
    // The shorter signed change, so crossing 0/360 keeps the turn's direction.
    const float delta = engine::DeltaAngle(_prevYRot, yaw);
    const engine::Quaternion current = _childTransform->Rotation();

    if (std::fabs(delta) > TurnThreshold) {
        if (delta < 0.0f) {
            // Turning left: lean left (positive roll raises the right side).
            if (roll < _maxKhrenAngle) {
                const engine::Quaternion bank = engine::QuaternionFromEuler({pitch, yaw, _maxKhrenAngle});
                _childTransform->SetRotation(Nlerp(current, bank, _khrenRotSpeed));
            }
        } else if (roll > -_maxKhrenAngle) {
            const engine::Quaternion bank = engine::QuaternionFromEuler({pitch, yaw, -_maxKhrenAngle});
            _childTransform->SetRotation(Nlerp(current, bank, _khrenRotSpeed));
        }
        return;
    }
    _childTransform->SetRotation(Nlerp(current, engine::QuaternionFromEuler({pitch, yaw, 0.0f}), _khrenRotSpeed));
}

} // namespace game
