#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {
class Animator;
class LineRenderer;
class Transform;
} // namespace engine

namespace game {

/// One claw: shoots out from its origin toward a fish on a beam, follows the fish while it is held
/// and flies back when told. Pure presentation; the catch itself is decided elsewhere.
class ClawsController : public engine::Component {
public:
    /// Raised with the claw object's instance id once the claw has returned and been switched off.
    engine::Event<int32_t> ClawDisabledAction;

    /// Animator trigger id of "Catch".
    const int CatchTrigger;

    ClawsController();

    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    void SetScaleDuration(float seconds) { _scaleDuration = seconds; }
    void SetUnscaleDuration(float seconds) { _unscaleDuration = seconds; }
    /// Fraction (clamped to [0, 1]) of the remaining distance to the target covered each frame.
    void SetMoveDuration(float fraction) { _moveDuration = fraction; }
    /// The beam: a two-point line on its own object, shown and hidden with the claw.
    void SetBeam(engine::LineRenderer* beam) { _beam = beam; }
    /// The origin point on the boat the claw belongs to now.
    void SetStartTransform(engine::Transform* startTransform) { _startTransform = startTransform; }

    /// Sends the claw to `target` (followed every frame). The caller has made the claw active.
    void Catch(engine::Transform* target);
    /// Flies back to where the origin is now, then switches off and raises ClawDisabledAction.
    /// A return cannot be cancelled; calling it twice starts two returns.
    void ResetClaw();

    /// Keeps the beam between the origin and the claw.
    void LateUpdate() override;

private:
    engine::Routine FollowCor();
    void UpdateBeam();

    engine::Animator* _animator = nullptr;
    float _scaleDuration = 0.2f;
    float _unscaleDuration = 0.3f;
    float _moveDuration = 0.25f;
    engine::LineRenderer* _beam = nullptr;
    engine::Transform* _startTransform = nullptr;
    engine::Transform* _targetTransform = nullptr;
};

} // namespace game
