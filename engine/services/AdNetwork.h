#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Why an advert did not load or show.
enum class AdError : int32_t {
    NotInitialized = 1, ///< asked before the network finished starting
    UnknownUnit = 2,    ///< the unit identifier is not one of the network's
    NotReady = 3,       ///< shown with nothing loaded
    NoFill = 204,       ///< no advert was available this time
};

/// The callbacks of one kind of advert unit, in the order a network raises them: loaded or load
/// failed; then, once shown, displayed (and revenue paid), clicked while on screen, reward received
/// (rewarded adverts watched to the end) and hidden; or display failed.
struct AdUnitCallbacks {
    Event<> onLoaded;
    Event<AdError> onLoadFailed;
    Event<> onDisplayed;
    Event<> onClicked;
    Event<> onHidden;
    Event<AdError> onDisplayFailed;
    Event<double> onRevenuePaid; ///< the impression's revenue in dollars
    Event<> onRewardReceived;
};

/// An advertising mediation service with interstitial and rewarded advert units. Units are named
/// by their identifiers; callbacks come on the main thread and never carry a key or an identifier.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// The application key the service is started with.
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    /// Starts the service; onSdkInitialized follows once it is ready.
    virtual void InitializeSdk() = 0;

    virtual void LoadInterstitial(std::string_view unitId) = 0;
    virtual bool IsInterstitialReady(std::string_view unitId) const = 0;
    virtual void ShowInterstitial(std::string_view unitId) = 0;
    virtual void LoadRewardedAd(std::string_view unitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view unitId) const = 0;
    virtual void ShowRewardedAd(std::string_view unitId) = 0;

    /// Opens the service's own debugging screen.
    virtual void ShowMediationDebugger() = 0;
    /// Passes data-processing options to one mediated network (an empty list: none apply).
    virtual void SetDataProcessingOptions(std::string_view network, const std::vector<std::string>& options) = 0;

    Event<> onSdkInitialized;
    AdUnitCallbacks interstitial;
    AdUnitCallbacks rewarded;
};

} // namespace engine
