/*
 * Counts game events by listening to the world's fish, cargo, health, stats and farms from Awake
 * until OnDestroy. Most handlers just add to a counter, while bought upgrades are worked out from
 * how far the sum of all levels rises between stats announcements. Cargo, health or stats missing
 * from the world leave their counts at zero.
 */
#include "game/world/PlayTally.h"

#include "game/controllers/CargoController.h"
#include "game/controllers/FarmController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/managers/StatsManager.h"
#include "game/models/BaseFishModel.h"

namespace game {

void PlayTally::Awake() {
    if (_world == nullptr) return;
    // Fish are subscribed to one by one here, so a fish added to the world later is not counted.
    for (BaseFishModel* fish : _world->fish)
        fish->CatchingEnd.Add(this, &PlayTally::OnFishCaught);
    if (_world->cargo) _world->cargo->SelfDeliveredAction.Add(this, &PlayTally::OnDelivered);
    if (_world->health) {
        _world->health->PlayerTakeDamage.Add(this, &PlayTally::OnBitten);
        _world->health->PlayerDieAction.Add(this, &PlayTally::OnDied);
    }
    if (_world->stats) _world->stats->StatsUpdatedAction.Add(this, &PlayTally::OnStatsUpdated);
    for (FarmController* farm : _world->spending.farms) farm->SoftCollectedAction.Add(this, &PlayTally::OnFarmCollected);
}

void PlayTally::OnDestroy() {
    if (_world == nullptr) return;
    // Walks the world's lists again, so the world and its fish must still exist when this
    // component is destroyed.
    for (BaseFishModel* fish : _world->fish)
        fish->CatchingEnd.Remove(this, &PlayTally::OnFishCaught);
    if (_world->cargo) _world->cargo->SelfDeliveredAction.Remove(this, &PlayTally::OnDelivered);
    if (_world->health) {
        _world->health->PlayerTakeDamage.Remove(this, &PlayTally::OnBitten);
        _world->health->PlayerDieAction.Remove(this, &PlayTally::OnDied);
    }
    if (_world->stats) _world->stats->StatsUpdatedAction.Remove(this, &PlayTally::OnStatsUpdated);
    for (FarmController* farm : _world->spending.farms)
        farm->SoftCollectedAction.Remove(this, &PlayTally::OnFarmCollected);
}

void PlayTally::OnStatsUpdated(const PlayerStatsData& data) {
    // Levels only rise, each purchase by one; the start's announcement sets the baseline.
    int64_t sum = 0;
    for (const auto& [kind, level] : data.ModifiersData()) sum += level;
    // The sum starts at -1, so the first announcement counts nothing: sums of 5, then 7, add 2.
    if (_levelSum >= 0 && sum > _levelSum) _upgradesBought += sum - _levelSum;
    _levelSum = sum;
}

void PlayTally::OnFishCaught(BaseFishModel& fish) {
    (void)fish;
    ++_catches;
}

} // namespace game
