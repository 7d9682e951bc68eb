/*
 * Produces Soft on a one-second loop and pays it out on request. The first stats load reads the
 * rates and starts FarmingCor; later stats events only refresh the rates, which the loop picks up
 * on its next tick. The loop, the trigger and the collect handler share _currentSoftCount, and the
 * ring and panel are redrawn from it.
 */
#include "game/controllers/FarmController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/controllers/FisherController.h"
#include "game/managers/StatsManager.h"
#include "game/ui/FarmUIController.h"
#include "game/utils/UpgradesCalculator.h"

#include <cmath>
#include <limits>

namespace game {

void FarmController::Awake() {
    _currentSoftCount = 0.0f;
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->FirstLoadAction.Add(this, &FarmController::OnFirstDataLoaded);
        stats->StatsUpdatedAction.Add(this, &FarmController::OnUpgradesDataChanged);
    }
    if (_farmUIController != nullptr) _farmUIController->CollectAction.Add(this, &FarmController::OnCollectClicked);
}

void FarmController::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->FirstLoadAction.Remove(this, &FarmController::OnFirstDataLoaded);
        stats->StatsUpdatedAction.Remove(this, &FarmController::OnUpgradesDataChanged);
    }
    if (_farmUIController != nullptr) _farmUIController->CollectAction.Remove(this, &FarmController::OnCollectClicked);
}

void FarmController::ReadLevels(const PlayerStatsData& data) {
    _incomeDelta = UpgradesCalculator::GetFarmsIncome(data.ModifierLevel(_farmIncomeType), _farmLevel).value;
    _maxCapacity = UpgradesCalculator::GetFarmsCapacity(data.ModifierLevel(_farmCapacityType), _farmLevel).value;
}

void FarmController::OnFirstDataLoaded(const PlayerStatsData& data) {
    ReadLevels(data);
    StartCoroutine(FarmingCor());
}

void FarmController::OnUpgradesDataChanged(const PlayerStatsData& data) {
    // Starts no second loop: two would add the income twice a second.
    ReadLevels(data);
}

engine::Routine FarmController::FarmingCor() {
    while (IsActiveAndEnabled()) {
        // Waits before adding, so the first income comes a second after the load.
        co_await _farmDelay;
        // Income is per minute: 120 adds 2 each second. At 99 of 100 that gives 101, which the
        // next line cuts to 100; the same cut applies when the capacity falls below the store.
        if (_currentSoftCount < _maxCapacity) _currentSoftCount += _incomeDelta / 60.0f;
        if (_currentSoftCount >= _maxCapacity) _currentSoftCount = _maxCapacity;
        // A storage of 0 would divide by zero; such a ring shows empty.
        if (_circleImage != nullptr)
            _circleImage->SetFillAmount(_maxCapacity > 0.0f ? _currentSoftCount / _maxCapacity : 0.0f);
        if (_farmUIController != nullptr) _farmUIController->UpdateValues(_currentSoftCount, _maxCapacity);
    }
}

void FarmController::OnCollectClicked() {
    // Truncated toward zero and kept within 32 bits, as the currency entry carries it.
    const double stored = std::trunc(static_cast<double>(_currentSoftCount));
    // The limit comes before the cast, as converting a double beyond the int32_t range is
    // undefined. A store of 12.9 credits 12, and the remaining 0.9 goes with the reset below.
    const int32_t amount = static_cast<int32_t>(std::min(stored, static_cast<double>(std::numeric_limits<int32_t>::max())));
    if (StatsManager* stats = StatsManager::Instance()) stats->AddCurrency({{CurrencyEnum::Soft, amount}});
    _currentSoftCount = 0.0f;
    // Redrawn at once, since the loop would show the emptied store only on its next tick.
    if (_circleImage != nullptr) _circleImage->SetFillAmount(0.0f);
    if (_farmUIController != nullptr) _farmUIController->UpdateValues(0.0f, _maxCapacity);
    SoftCollectedAction.Invoke(amount);
}

void FarmController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<FisherController>() == nullptr) return;
    if (_farmUIController != nullptr) _farmUIController->ActivatePanel(_currentSoftCount, _maxCapacity);
}

} // namespace game
