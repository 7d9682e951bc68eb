#pragma once

#include "engine/services/LocalAdNetwork.h"

#include <string>
#include <vector>

namespace engine {

/// The platform whose advert units the game asks for.
enum class AdPlatform { Android, Ios };

/// The keys and identifiers the game hands to its outside services. They are secrets of the
/// application: never logged, shown or written anywhere but the settings file.
struct ServiceKeys {
    std::string adSdkKey; ///< 86 letters, digits, '-' or '_'
    AdPlatform adPlatform = AdPlatform::Android;
    std::string adAndroidInterstitialUnitId; ///< 16 lowercase hexadecimal digits, as the three below
    std::string adAndroidRewardedUnitId;
    std::string adIosInterstitialUnitId;
    std::string adIosRewardedUnitId;
    std::string attributionApiKey; ///< 32 uppercase letters or digits

    /// Every non-empty key and identifier, for redaction.
    std::vector<std::string> Secrets() const;
};

/// Everything `services.json` sets: the keys, and how the local services behave.
struct ServiceSettings {
    ServiceKeys keys;
    LocalAdSettings adNetwork;
    bool online = true;                    ///< whether the device has internet (remote configuration)
    float remoteConfigFetchSeconds = 2.0f; ///< from the fetch to the values, game time
};

} // namespace engine
