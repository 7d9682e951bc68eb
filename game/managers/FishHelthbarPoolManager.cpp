/*
 * Lends fish health bars from a round-robin queue and tracks the ones on loan. Awake fills the
 * queue; GetHealthBar takes the bar in turn or builds one, then lists it with a handler on its
 * deactivation event. That event brings an instance id to OnHealthBarDeactivated, which takes the
 * bar off the list and leaves the queue untouched.
 */
#include "game/managers/FishHelthbarPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/FishHealthbar.h"

#include <algorithm>

namespace game {

void FishHelthbarPoolManager::Awake() {
    for (FishHealthbar* healthbar : _healthbars) {
        if (!engine::Log::Assert(healthbar != nullptr, "FishHelthbarPoolManager: a pooled health bar is null"))
            continue;
        _enqueuePoolHpData.Add(healthbar);
        // The rectangle, camera and offset are read here and again for each created bar, so their
        // setters must run before Awake.
        healthbar->Init(_canvasRect, _camera, _offset);
    }
}

void FishHelthbarPoolManager::OnDestroy() {
    // Handlers are attached at hand-out only, so the loan list is enough to find them.
    for (FishHealthbar* healthbar : _spawnedHealthes) {
        healthbar->HealthBarDeactivatedAction.Remove(this, &FishHelthbarPoolManager::OnHealthBarDeactivated);
    }
    _spawnedHealthes.clear();
}

FishHealthbar* FishHelthbarPoolManager::GetHealthBar() {
    FishHealthbar* healthbar = _enqueuePoolHpData.GetPoolObject();
    // Only the bar in turn is checked: the pool grows even when another pooled bar is idle.
    if (healthbar == nullptr || healthbar->IsActive()) {
        if (!engine::Log::Assert(static_cast<bool>(_healthTemplate),
                                 "FishHelthbarPoolManager: no health bar template is set")) {
            return nullptr;
        }
        engine::GameObject& created = scene().Instantiate(_healthTemplate, &transform());
        healthbar = created.GetComponent<FishHealthbar>();
        if (!engine::Log::Assert(healthbar != nullptr,
                                 "FishHelthbarPoolManager: the template built no FishHealthbar")) {
            return nullptr;
        }
        healthbar->Init(_canvasRect, _camera, _offset);
        // The new bar stays queued for later turns: with three pooled bars and the next one busy,
        // PoolSize goes from 3 to 4.
        _enqueuePoolHpData.Add(healthbar);
    }
    healthbar->HealthBarDeactivatedAction.Add(this, &FishHelthbarPoolManager::OnHealthBarDeactivated);
    _spawnedHealthes.push_back(healthbar);
    return healthbar;
}

void FishHelthbarPoolManager::OnHealthBarDeactivated(int32_t instanceId) {
    const auto it =
        std::find_if(_spawnedHealthes.begin(), _spawnedHealthes.end(),
                     [instanceId](const FishHealthbar* bar) { return bar->gameObject().InstanceId() == instanceId; });
    if (it == _spawnedHealthes.end()) return;
    // Removing our handler while the bar raises the event is safe: the event calls a snapshot.
    (*it)->HealthBarDeactivatedAction.Remove(this, &FishHelthbarPoolManager::OnHealthBarDeactivated);
    // Must follow the handler's removal, since erasing invalidates the iterator.
    _spawnedHealthes.erase(it);
}

} // namespace game
