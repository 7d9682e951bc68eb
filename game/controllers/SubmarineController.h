#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Joystick;
class Rigidbody;
class Transform;
} // namespace engine

namespace game {

class CameraSwitchController;
class PlayerStatsData;

/// Moves the player's submarine from the on-screen joystick each physics step: the body's velocity
/// eases toward the stick's target, the visible model bobs, turns toward the travel direction and
/// banks into turns, and the camera switch learns whether the submarine stands still.
class SubmarineController : public engine::Component {
public:
    void SetJoystick(engine::Joystick* joystick) { _joystick = joystick; }
    void SetRb(engine::Rigidbody* rb) { _rb = rb; }
    /// The base station's place; its x and z are where RestoreSubmarine puts the submarine.
    void SetBaseTransform(engine::Transform* baseTransform) { _baseTransform = baseTransform; }
    /// The visible model, a child of the submarine; it carries the bobbing and every rotation.
    void SetChildTransform(engine::Transform* childTransform) { _childTransform = childTransform; }
    void SetSpeedHorizontal(float speed) { _speedHorizontal = speed; }
    void SetAcceleraitionFactor(float factor) { _acceleraitionFactor = factor; }
    void SetDumpingAmplitudeFactor(float factor) { _dumpingAmplitudeFactor = factor; }
    void SetDumpingSpeedFactor(float radiansPerSecond) { _dumpingSpeedFactor = radiansPerSecond; }
    void SetDumpingAmplitudeFactorRot(float factor) { _dumpingAmplitudeFactorRot = factor; }
    void SetDumpingSpeedFactorRot(float radiansPerSecond) { _dumpingSpeedFactorRot = radiansPerSecond; }
    void SetRotLerpSpeed(float factor) { _rotLerpSpeed = factor; }
    void SetKhrenRotSpeed(float factor) { _khrenRotSpeed = factor; }
    void SetMaxKhrenAngle(float degrees) { _maxKhrenAngle = degrees; }
    void SetCameraSwitchController(CameraSwitchController* cameraSwitch) { _cameraSwitchController = cameraSwitch; }
    /// Speed (units per second) at or below which the idle camera is used.
    void SetCameraSwitchThreshold(float speed) { _cameraSwitchThreshold = speed; }

    /// The current speed factor (full-throttle units per second = factor × fixed step).
    float CurrentSpeed() const { return _currentSpeed; }
    /// The model's yaw at the end of the last physics step, degrees in [0, 360).
    float PrevYRot() const { return _prevYRot; }

    /// Puts the submarine (not its model) at the station's x and z, keeping its height, velocity
    /// and orientation. Called on the player's death.
    void RestoreSubmarine();
    /// Top speed from the speed and extra speed upgrades.
    void OnStatsUpdated(const PlayerStatsData& data);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Vector3 CalculateMovementDirection(float horizontal, float vertical) const;
    void CalculateKhren();

    engine::Joystick* _joystick = nullptr;
    engine::Rigidbody* _rb = nullptr;
    engine::Transform* _baseTransform = nullptr;
    engine::Transform* _childTransform = nullptr;
    float _speedHorizontal = 1200.0f;
    float _acceleraitionFactor = 0.6f;
    float _dumpingAmplitudeFactor = 350.0f;
    float _dumpingSpeedFactor = 2.5f;
    float _dumpingAmplitudeFactorRot = 0.1f;
    float _dumpingSpeedFactorRot = 1.0f;
    float _rotLerpSpeed = 0.1f;
    float _khrenRotSpeed = 0.1f;
    float _maxKhrenAngle = 30.0f;
    CameraSwitchController* _cameraSwitchController = nullptr;
    float _cameraSwitchThreshold = 0.0f;
    float _currentSpeed = 0.0f;
    float _prevYRot = 0.0f;
};

} // namespace game
