#include "game/managers/ClawsPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/controllers/ClawsController.h"

#include <algorithm>

namespace game {

void ClawsPoolManager::Awake() {
    std::vector<ClawsController*> authored;
    for (ClawsController* claw : _clawsList) {
        if (claw != nullptr) authored.push_back(claw);
    }
    _enqueuePoolHpData = EnqueuePoolData<ClawsController>(authored);
}

void ClawsPoolManager::OnDestroy() {
    // Claws handed out may outlive the pool (one made elsewhere); they must not call back into it.
    for (ClawsController* claw : _spawnedClaws)
        claw->ClawDisabledAction.Remove(this, &ClawsPoolManager::OnClawReseted);
    _spawnedClaws.clear();
}

ClawsController* ClawsPoolManager::GetClaw(engine::Transform* startTransform) {
    // Only the head is looked at: a busy head means a new claw even if one further back is free.
    ClawsController* claw = _enqueuePoolHpData.GetPoolObject();
    if (claw == nullptr || claw->gameObject().ActiveSelf()) {
        ClawsController* spawned = SpawnClaw();
        if (spawned == nullptr) return nullptr;
        HandOut(*spawned, startTransform);
        _enqueuePoolHpData.Add(spawned);
        return spawned;
    }
    HandOut(*claw, startTransform);
    return claw;
}

ClawsController* ClawsPoolManager::SpawnClaw() {
    if (!_clawTemplate) {
        engine::Log::Error("ClawsPoolManager: every claw is busy and no claw template is set");
        return nullptr;
    }
    engine::GameObject& root = scene().Instantiate(_clawTemplate, &transform());
    ClawsController* claw = root.GetComponent<ClawsController>();
    engine::Log::Assert(claw != nullptr, "ClawsPoolManager: the claw template's root carries no ClawsController");
    return claw;
}

void ClawsPoolManager::HandOut(ClawsController& claw, engine::Transform* startTransform) {
    claw.SetStartTransform(startTransform);
    claw.ClawDisabledAction.Add(this, &ClawsPoolManager::OnClawReseted);
    _spawnedClaws.push_back(&claw);
}

void ClawsPoolManager::OnClawReseted(int32_t id) {
    auto it = std::find_if(_spawnedClaws.begin(), _spawnedClaws.end(),
                           [id](const ClawsController* claw) { return claw->gameObject().InstanceId() == id; });
    // A second return of the same claw finds nothing and is ignored.
    if (it == _spawnedClaws.end()) return;
    (*it)->ClawDisabledAction.Remove(this, &ClawsPoolManager::OnClawReseted);
    _spawnedClaws.erase(it);
}

void ClawsPoolManager::ResetPool() {
    for (ClawsController* claw : _enqueuePoolHpData.PoolQueue())
        claw->gameObject().SetActive(false);
    _spawnedClaws.clear();
}

} // namespace game
