/*
 * Keeps a running sum of Soft for each income source by listening to game events from Awake until
 * OnDestroy. Deliveries arrive as lists and pass through Add, which picks out the Soft; adverts
 * and farms report a plain Soft amount that is added directly.
 */
#include "game/world/IncomeTally.h"

#include "game/controllers/BaseStationController.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/FarmController.h"
#include "game/ui/RewardUIController.h"

namespace game {

// Sources that are null or not yet in the farm list at this moment are never subscribed to, so
// World must be set and filled before Awake.
void IncomeTally::Awake() {
    if (_world == nullptr) return;
    if (_world->cargo != nullptr) _world->cargo->SelfDeliveredAction.Add(this, &IncomeTally::OnSelfDelivered);
    if (_world->station != nullptr) {
        _world->station->RunnerDeliveredAction.Add(this, &IncomeTally::OnRunnerDelivered);
        _world->station->CatcherDeliveredAction.Add(this, &IncomeTally::OnCatcherDelivered);
    }
    if (_world->rewardOffer != nullptr) _world->rewardOffer->RewardPaidAction.Add(this, &IncomeTally::OnRewardPaid);
    for (FarmController* farm : _world->spending.farms) farm->SoftCollectedAction.Add(this, &IncomeTally::OnFarmCollected);
}

// Mirrors Awake and reads World again, so World must still hold the same live objects; a
// subscription added there needs its removal here.
void IncomeTally::OnDestroy() {
    if (_world == nullptr) return;
    if (_world->cargo != nullptr) _world->cargo->SelfDeliveredAction.Remove(this, &IncomeTally::OnSelfDelivered);
    if (_world->station != nullptr) {
        _world->station->RunnerDeliveredAction.Remove(this, &IncomeTally::OnRunnerDelivered);
        _world->station->CatcherDeliveredAction.Remove(this, &IncomeTally::OnCatcherDelivered);
    }
    if (_world->rewardOffer != nullptr) _world->rewardOffer->RewardPaidAction.Remove(this, &IncomeTally::OnRewardPaid);
    for (FarmController* farm : _world->spending.farms)
        farm->SoftCollectedAction.Remove(this, &IncomeTally::OnFarmCollected);
}

// The event carries no amounts, so they are read from the hold. The cargo cannot have been null
// when this was subscribed.
void IncomeTally::OnSelfDelivered() {
    // Raised while the hold still carries what the station has just credited.
    Add(IncomeSource::Catches, _world->cargo->GetCurrentCurrency());
}

void IncomeTally::OnRunnerDelivered(const std::vector<FishCurrencyData>& credited) {
    Add(IncomeSource::Runners, credited);
}

void IncomeTally::OnCatcherDelivered(const std::vector<FishCurrencyData>& credited) {
    Add(IncomeSource::Catchers, credited);
}

// Other currencies are skipped and repeated entries add up: Soft 5, another currency 2 and Soft 3
// raise the source by 8.
void IncomeTally::Add(IncomeSource source, const std::vector<FishCurrencyData>& credited) {
    for (const FishCurrencyData& amount : credited) {
        if (amount.CurrencyType == CurrencyEnum::Soft) _soft[static_cast<size_t>(source)] += amount.Value;
    }
}

} // namespace game
