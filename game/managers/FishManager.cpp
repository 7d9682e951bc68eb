#include "game/managers/FishManager.h"

#include "engine/core/Log.h"
#include "engine/services/HapticPattern.h"
#include "game/managers/AudioManager.h"
#include "game/managers/FishHelthbarPoolManager.h"
#include "game/managers/VibrationManager.h"
#include "game/models/BaseFishModel.h"

namespace game {

void FishManager::Start() {
    // Runs after every fish's own set-up, and before any catcher attaches: these handlers come
    // first, so the bar is assigned before the fish shows it and the respawn starts before the
    // catcher credits the catch.
    for (BaseFishModel* fish : _fishes) {
        if (!engine::Log::Assert(fish != nullptr, "FishManager: a fish of the group is null")) continue;
        fish->Init(_target);
        fish->CatchingStart.Add(this, &FishManager::OnFishCaughtStart);
        fish->CatchingEnd.Add(this, &FishManager::OnFishCaughtEnd);
    }
    // One delay range for the whole group: the first fish's.
    if (!_fishes.empty() && _fishes.front() != nullptr && _fishes.front()->FishData() != nullptr) {
        const FishAreaSO& first = *_fishes.front()->FishData();
        _spawnDelays = {first.SpawnDelayMin, first.SpawnDelayMax};
    }
}

void FishManager::OnDestroy() {
    for (BaseFishModel* fish : _fishes) {
        if (fish == nullptr) continue;
        fish->CatchingStart.Remove(this, &FishManager::OnFishCaughtStart);
        fish->CatchingEnd.Remove(this, &FishManager::OnFishCaughtEnd);
    }
}

void FishManager::OnFishCaughtStart(BaseFishModel& baseFish) {
    if (_fishHelthbarPoolManager != nullptr) baseFish.SetHealthbar(_fishHelthbarPoolManager->GetHealthBar());
}

void FishManager::OnFishCaughtEnd(BaseFishModel& baseFish) {
    if (_canRespawn) StartCoroutine(SpawnCor(&baseFish));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayRandomBubbleBlowSound();
    VibrationManager::StartVibration(engine::HapticPattern::LightImpact);
}

engine::Routine FishManager::SpawnCor(BaseFishModel* baseFish) {
    // Runs on the manager, so stopping the fish's own routines does not cancel the respawn.
    const float delaySeconds = random().Range(_spawnDelays.first, _spawnDelays.second);
    co_await engine::WaitForSeconds(delaySeconds);
    baseFish->Init(_target);
}

} // namespace game
