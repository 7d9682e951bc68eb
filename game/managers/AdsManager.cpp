/*
 * Drives the advertising service through a cycle of load, show and reload for two advert units.
 * Start registers for the initialised event, which attaches the handlers of both units and asks
 * for their first adverts; from then on the service's callbacks keep the cycle going. A load
 * failure leads to a delayed retry, and a hidden or undisplayable advert to an immediate load. The
 * show methods and those callbacks share two flags, one for an advert covering the game and one
 * for a reward still to be paid. SetNetwork has to come before Start, and without a network each
 * show request ends in the not-ready event.
 */
#include "game/managers/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The one mediated network that is told no data-processing options apply.
constexpr std::string_view MediatedNetwork = "partner-network";

} // namespace

void AdsManager::SetNetwork(engine::AdNetwork* network, const engine::ServiceKeys& keys) {
    _network = network;
    _sdkKey = keys.adSdkKey;
    const bool ios = keys.adPlatform == engine::AdPlatform::Ios;
    _interstitial.id = ios ? keys.adIosInterstitialUnitId : keys.adAndroidInterstitialUnitId;
    _reward.id = ios ? keys.adIosRewardedUnitId : keys.adAndroidRewardedUnitId;
}

void AdsManager::Start() {
    // Running without a service is allowed: nothing is registered and no advert is ever loaded.
    if (_network == nullptr) return;
    // Registered before InitializeSdk so that the event cannot be missed, even if it is raised
    // during that call.
    _network->onSdkInitialized.Add(this, &AdsManager::OnSdkInitialized);
    _network->SetSdkKey(_sdkKey);
    _network->InitializeSdk();
}

void AdsManager::OnDestroy() {
    if (_network == nullptr) return;
    _network->onSdkInitialized.Remove(this, &AdsManager::OnSdkInitialized);
    // The unit handlers exist only once initialisation has been reported; before that the token
    // lists are empty and must not be indexed.
    if (!_attached) return;
    _attached = false;
    for (engine::AdUnitCallbacks* callbacks : {&_network->interstitial, &_network->rewarded}) {
        Unit& unit = callbacks == &_network->rewarded ? _reward : _interstitial;
        // Added in this order by Attach.
        callbacks->onLoaded.Remove(unit.tokens[0]);
        callbacks->onLoadFailed.Remove(unit.tokens[1]);
        callbacks->onHidden.Remove(unit.tokens[2]);
        callbacks->onDisplayFailed.Remove(unit.tokens[3]);
        unit.tokens.clear();
    }
    _network->rewarded.onRewardReceived.Remove(this, &AdsManager::OnRewardedAdReceivedReward);
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("Advertising: the service is initialised");
    // A repeated report would otherwise add a second set of handlers, and each failed load would
    // then count twice and start two retries.
    if (_attached) return;
    _attached = true;
    // Displayed, clicked and revenue paid need nothing of the game.
    Attach(_network->interstitial, _interstitial);
    // Loading follows Attach so that the outcome of this first request already reaches the
    // handlers.
    Load(_interstitial);
    Attach(_network->rewarded, _reward);
    _network->rewarded.onRewardReceived.Add(this, &AdsManager::OnRewardedAdReceivedReward);
    Load(_reward);
    _network->SetDataProcessingOptions(MediatedNetwork, {});
}

void AdsManager::Attach(engine::AdUnitCallbacks& callbacks, Unit& unit) {
    // Only a successful load ends the run of failures, so the next failure waits 2 seconds again.
    unit.tokens.push_back(callbacks.onLoaded.Add([&unit] { unit.retryAttempt = 0; }));
    // The lambdas keep a reference to the unit, which is a member of this manager; OnDestroy
    // removes them through the stored tokens.
    unit.tokens.push_back(callbacks.onLoadFailed.Add([this, &unit](engine::AdError) {
        ++unit.retryAttempt;
        StartCoroutine(RetryCor(RetryDelay(unit.retryAttempt), unit));
    }));
    // A hidden advert, or one that could not be shown, is replaced at once.
    unit.tokens.push_back(callbacks.onHidden.Add([this, &unit] {
        _advertOnScreen = false;
        Load(unit);
    }));
    unit.tokens.push_back(callbacks.onDisplayFailed.Add([this, &unit](engine::AdError) {
        _advertOnScreen = false;
        if (unit.rewarded) _rewardOwed = false; // it never reached the screen
        Load(unit);
    }));
}

void AdsManager::ShowInterstitial() {
    if (_network != nullptr && _network->IsInterstitialReady(_interstitial.id)) {
        _advertOnScreen = true;
        _network->ShowInterstitial(_interstitial.id);
    } else {
        IntNotReadyAction.Invoke();
    }
    AdsStartedAction.Invoke();
}

void AdsManager::ShowReward() {
    if (_network != nullptr && _network->IsRewardedAdReady(_reward.id)) {
        // Owed from the moment it is shown; the first "reward received" after this pays it.
        _rewardOwed = true;
        // Both flags are set before the call, so a callback raised from inside it finds them set
        // and its own change is not overwritten.
        _advertOnScreen = true;
        _network->ShowRewardedAd(_reward.id);
    } else {
        RewardNotReadyAction.Invoke();
    }
    AdsStartedAction.Invoke();
}

bool AdsManager::IsRewardedAdReady() const {
    return _network != nullptr && _network->IsRewardedAdReady(_reward.id);
}

void AdsManager::ShowMediaDebugger() {
    if (_network != nullptr) _network->ShowMediationDebugger();
}

void AdsManager::Load(const Unit& unit) {
    if (_network == nullptr) return;
    if (unit.rewarded) {
        _network->LoadRewardedAd(unit.id);
    } else {
        _network->LoadInterstitial(unit.id);
    }
}

float AdsManager::RetryDelay(int32_t attempts) {
    // The wait doubles up to a ceiling: 1 failure gives 2 seconds, 3 give 8, 6 give 64, and 9
    // still give 64.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

engine::Routine AdsManager::RetryCor(float seconds, const Unit& unit) {
    co_await engine::WaitForSeconds(seconds);
    Load(unit);
}

void AdsManager::OnRewardedAdReceivedReward() {
    // A repeated or late callback for an advert already paid, or one never shown, pays nothing.
    if (!_rewardOwed) {
        engine::Log::Info("Advertising: a reward was reported for no advert owed one; ignored");
        return;
    }
    // Cleared before the event is raised: a listener that calls ShowReward at once sets the flag
    // for the new advert, and clearing it afterwards would lose that reward.
    _rewardOwed = false;
    RewardCompletedAction.Invoke();
}

} // namespace game
