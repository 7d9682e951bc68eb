/*
 * Keeps the tally's counters in step with the game by hooking one member handler to each event it
 * follows. Awake subscribes and OnDestroy takes the same handlers off again, both reading _network
 * and _world. Those pointers must therefore be set before Awake and still name the same live
 * objects at OnDestroy.
 */
#include "game/world/ServiceTally.h"

#include "engine/services/AdNetwork.h"
#include "game/controllers/BaseStationController.h"
#include "game/managers/AdsManager.h"
#include "game/managers/DailyGiftManager.h"

namespace game {

// Each source is tested on its own, so a world without a station still has its adverts and gifts
// counted. A manager put into the world after this call is not hooked up.
void ServiceTally::Awake() {
    if (_network != nullptr) {
        _network->interstitial.onDisplayed.Add(this, &ServiceTally::OnInterstitialShown);
        _network->rewarded.onDisplayed.Add(this, &ServiceTally::OnRewardedShown);
    }
    if (_world == nullptr) return;
    if (_world->ads != nullptr) _world->ads->RewardCompletedAction.Add(this, &ServiceTally::OnRewardPaid);
    if (_world->station != nullptr) {
        _world->station->RunnerDeliveredAction.Add(this, &ServiceTally::OnRunnerDelivered);
        _world->station->CatcherDeliveredAction.Add(this, &ServiceTally::OnCatcherDelivered);
    }
    if (_world->dailyGift != nullptr) _world->dailyGift->GiftsGrantedAction.Add(this, &ServiceTally::OnGiftsGranted);
}

void ServiceTally::OnDestroy() {
    if (_network != nullptr) {
        _network->interstitial.onDisplayed.Remove(this, &ServiceTally::OnInterstitialShown);
        _network->rewarded.onDisplayed.Remove(this, &ServiceTally::OnRewardedShown);
    }
    if (_world == nullptr) return;
    if (_world->ads != nullptr) _world->ads->RewardCompletedAction.Remove(this, &ServiceTally::OnRewardPaid);
    if (_world->station != nullptr) {
        _world->station->RunnerDeliveredAction.Remove(this, &ServiceTally::OnRunnerDelivered);
        _world->station->CatcherDeliveredAction.Remove(this, &ServiceTally::OnCatcherDelivered);
    }
    if (_world->dailyGift != nullptr) _world->dailyGift->GiftsGrantedAction.Remove(this, &ServiceTally::OnGiftsGranted);
}

} // namespace game
