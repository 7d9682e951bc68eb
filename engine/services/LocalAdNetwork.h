#pragma once

#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/TimedService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// How the local advert network behaves; every duration is in seconds of game time.
struct LocalAdSettings {
    float initSeconds = 1.0f;          ///< from InitializeSdk to onSdkInitialized
    float loadSeconds = 3.0f;          ///< from a load request to its answer
    float loadFailShare = 0.2f;        ///< share of loads answered with NoFill, in [0, 1]
    float interstitialSeconds = 5.0f;  ///< how long an interstitial stays on screen
    float rewardedSeconds = 15.0f;     ///< how long a rewarded advert must be watched
    bool repeatRewardCallback = false; ///< says "reward received" once more after the advert hides,
                                       ///< as some networks do when the game comes back to the front
    double revenuePerImpression = 0.002;
};

/// One advert on screen, as the network's screen draws it.
struct ShownAdvert {
    bool rewarded = false;
    float lengthSeconds = 0.0f;
    float secondsLeft = 0.0f;
};

/// An advert network that runs on this machine: it starts, loads one advert per unit kind after a
/// delay, fails a set share of loads (from its own seeded random numbers, so runs repeat), shows an
/// advert for its length and calls the callbacks in a real network's order. It serves only the
/// units it was given and starts only with a key of the right shape; neither is ever logged.
class LocalAdNetwork : public AdNetwork, public TimedService {
public:
    LocalAdNetwork(LocalAdSettings settings, std::vector<std::string> interstitialUnits,
                   std::vector<std::string> rewardedUnits, uint64_t seed);

    void SetSdkKey(std::string_view sdkKey) override { _sdkKey = sdkKey; }
    void InitializeSdk() override;
    void LoadInterstitial(std::string_view unitId) override { Load(_interstitial, unitId); }
    bool IsInterstitialReady(std::string_view unitId) const override { return IsReady(_interstitial, unitId); }
    void ShowInterstitial(std::string_view unitId) override { Show(_interstitial, unitId); }
    void LoadRewardedAd(std::string_view unitId) override { Load(_rewarded, unitId); }
    bool IsRewardedAdReady(std::string_view unitId) const override { return IsReady(_rewarded, unitId); }
    void ShowRewardedAd(std::string_view unitId) override { Show(_rewarded, unitId); }
    void ShowMediationDebugger() override;
    void SetDataProcessingOptions(std::string_view network, const std::vector<std::string>& options) override;

    void Advance(float seconds) override;

    bool IsInitialized() const { return _initialized; }
    /// The advert on screen now, if any.
    std::optional<ShownAdvert> Shown() const;
    /// The player closes the advert on screen. A rewarded advert closed before its end hides
    /// without its reward; an interstitial cannot be closed (false).
    bool CloseShown();
    /// The player taps the advert on screen.
    void ClickShown();
    /// Adverts that reached the screen, of each kind, since the network was made.
    int64_t InterstitialsShown() const { return _interstitial.shown; }
    int64_t RewardedShown() const { return _rewarded.shown; }

private:
    enum class SlotState { Empty, Loading, Ready, Showing };
    struct Slot {
        AdUnitCallbacks* callbacks;
        std::vector<std::string> units;
        float lengthSeconds;
        bool rewarded;
        SlotState state = SlotState::Empty;
        float seconds = 0.0f; ///< left of the load, or watched of the showing
        bool displayPending = false;
        int64_t shown = 0;
    };

    bool Serves(const Slot& slot, std::string_view unitId) const;
    void Load(Slot& slot, std::string_view unitId);
    bool IsReady(const Slot& slot, std::string_view unitId) const;
    void Show(Slot& slot, std::string_view unitId);
    void AdvanceSlot(Slot& slot, float seconds);
    void Hide(Slot& slot, bool watchedToTheEnd);
    Slot* ShowingSlot();
    const Slot* ShowingSlot() const;

    LocalAdSettings _settings;
    Random _random;
    std::string _sdkKey;
    bool _starting = false;
    bool _initialized = false;
    float _startSeconds = 0.0f;
    Slot _interstitial;
    Slot _rewarded;
};

} // namespace engine
