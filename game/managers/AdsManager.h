#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AdNetwork;
struct AdUnitCallbacks;
struct ServiceKeys;
} // namespace engine

namespace game {

/// The game's one door to the advertising service: starts it, keeps one interstitial and one
/// rewarded advert loaded (retrying failed loads after 2, 4, 8 ... 64 seconds), shows them on
/// request and turns the service's callbacks into the four events below. A rewarded advert pays
/// once: RewardCompletedAction is raised for the first "reward received" of an advert that was
/// shown, whatever the service repeats.
class AdsManager : public engine::Singleton<AdsManager> {
public:
    /// An advert of either kind was asked for (shown or not).
    engine::Event<> AdsStartedAction;
    /// The rewarded advert on screen was watched to its reward.
    engine::Event<> RewardCompletedAction;
    engine::Event<> RewardNotReadyAction;
    engine::Event<> IntNotReadyAction;

    /// The service, and the application key and unit identifiers (of the keys' platform) it is
    /// started with. Set before start; the keys are copied and handed only to the service.
    void SetNetwork(engine::AdNetwork* network, const engine::ServiceKeys& keys);

    /// Shows the loaded interstitial, or raises IntNotReadyAction; then AdsStartedAction.
    void ShowInterstitial();
    /// Shows the loaded rewarded advert, or raises RewardNotReadyAction; then AdsStartedAction.
    void ShowReward();
    /// Opens the service's debugging screen.
    void ShowMediaDebugger();
    /// True when ShowReward would show an advert now.
    bool IsRewardedAdReady() const;
    /// True from a show request that found an advert until that advert is hidden (or fails to
    /// show): the advert covers the game meanwhile.
    bool IsAdvertOnScreen() const { return _advertOnScreen; }

    /// Consecutive failed loads of each kind.
    int32_t RetryInterstitialAttempt() const { return _interstitial.retryAttempt; }
    int32_t RetryRewardAttempt() const { return _reward.retryAttempt; }

    void Start() override;
    void OnDestroy() override;

private:
    /// One advert unit: its identifier, its failed loads in a row and the handlers it added.
    struct Unit {
        explicit Unit(bool isRewarded) : rewarded(isRewarded) {}
        bool rewarded;
        std::string id;
        int32_t retryAttempt = 0;
        std::vector<engine::EventToken> tokens;
    };

    void OnSdkInitialized();
    void Attach(engine::AdUnitCallbacks& callbacks, Unit& unit);
    void Load(const Unit& unit);
    void OnRewardedAdReceivedReward();
    /// Seconds before the next try after `attempts` failures in a row: 2^min(6, attempts).
    static float RetryDelay(int32_t attempts);
    engine::Routine RetryCor(float seconds, const Unit& unit);

    engine::AdNetwork* _network = nullptr;
    std::string _sdkKey;
    Unit _interstitial{false};
    Unit _reward{true};
    bool _rewardOwed = false; ///< a rewarded advert was shown and has not paid yet
    bool _advertOnScreen = false;
    bool _attached = false;
};

} // namespace game
