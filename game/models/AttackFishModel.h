#pragma once

#include "engine/core/Routine.h"
#include "game/data-assets/AttackFishAreaSO.h"
#include "game/models/BaseFishModel.h"

#include <optional>

namespace engine {
class Transform;
}

namespace game {

class AttackTriggerListener;
class PlayerHealthController;

/// A fish that swims at the submarine when its catching range comes near, bites the hull once on
/// contact, and chases whoever let it go for PursuitDelayTime seconds. It takes no player bonuses.
class AttackFishModel : public BaseFishModel {
public:
    /// The attack sensing volume carried by the fish; set before set-up.
    void SetTriggerListener(AttackTriggerListener* triggerListener) { _triggerListener = triggerListener; }

    /// In every state: Pursuiting, shown, full speed, bar released, pursuit timer, CatchingInterrupted.
    void InterruptCatching() override;
    /// Toward the target when Free, toward the catcher when Catching, Catched or Pursuiting.
    engine::Vector3 GetVelocity() override;

    /// Own set-up in place of the base one: listens to the trigger, not to stats updates.
    void Awake() override;
    void OnDestroy() override;

protected:
    void Move() override;

private:
    void OnFishStartAttack(engine::Transform& dir);
    void OnFishAttack(PlayerHealthController& healthController);
    engine::Routine PursuiteDelay();

    AttackTriggerListener* _triggerListener = nullptr;
    std::optional<engine::WaitForSeconds> _pursuiteDelay;
    const AttackFishAreaSO* _attackFishData = nullptr;
};

} // namespace game
