#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data-assets/BigFishAreaSO.h"

namespace engine {
class Transform;
}

namespace game {

/// Scenery fish that cannot be caught: swims from point to point of a circle around its centre,
/// a quarter turn one time in three and straight across otherwise, facing where it swims.
class BigFishModel : public engine::Component {
public:
    void SetFishData(const BigFishAreaSO* fishData) { _fishData = fishData; }
    void SetTargetTransform(engine::Transform* targetTransform) { _targetTransform = targetTransform; }
    /// Angle of the first point, degrees; 0 lies on the +z side of the centre.
    void SetStartAngle(float startAngle) { _startAngle = startAngle; }

    void Awake() override;
    void FixedUpdate() override;

private:
    void Move();
    void Rotate();
    engine::Vector3 GetRandomtargetVector();

    const BigFishAreaSO* _fishData = nullptr;
    engine::Transform* _targetTransform = nullptr;
    float _startAngle = 0.0f;
    engine::Vector3 _currentTargetVector{0.0f};
    float _angle = 0.0f;
};

} // namespace game
