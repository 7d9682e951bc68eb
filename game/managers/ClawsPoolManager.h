#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/data/EnqueuePoolData.h"

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ClawsController;

/// Hands claws out in turn and takes them back. Only the head of the round-robin queue is looked
/// at: when it is busy (active) a new claw is made from the template, so the pool grows to the
/// largest number of claws in use at once and never shrinks. Shared by the submarine and the boats.
class ClawsPoolManager : public engine::Component {
public:
    /// Factory of extra claws; its root must carry a ClawsController.
    void SetClawTemplate(engine::ObjectTemplate clawTemplate) { _clawTemplate = std::move(clawTemplate); }
    /// The claws placed in the scene; they fill the pool at set-up, in list order.
    void SetClawsList(std::vector<ClawsController*> claws) { _clawsList = std::move(claws); }

    /// A claw whose origin is `startTransform`, its ClawDisabledAction watched by the pool. The caller
    /// then activates its object and calls Catch. Null only with no pooled claw and no template.
    ClawsController* GetClaw(engine::Transform* startTransform);
    /// Switches every pooled claw off and forgets the handed-out ones (their handlers stay).
    void ResetPool();

    /// The claws handed out and not yet put away, in the order handed out.
    const std::vector<ClawsController*>& SpawnedClaws() const { return _spawnedClaws; }
    /// The round-robin queue (front is handed out next).
    const EnqueuePoolData<ClawsController>& Pool() const { return _enqueuePoolHpData; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClawReseted(int32_t id);
    ClawsController* SpawnClaw();
    void HandOut(ClawsController& claw, engine::Transform* startTransform);

    engine::ObjectTemplate _clawTemplate;
    std::vector<ClawsController*> _clawsList;
    std::vector<ClawsController*> _spawnedClaws;
    EnqueuePoolData<ClawsController> _enqueuePoolHpData;
};

} // namespace game
