/*
 * Copies the key texts that are set into a list, in a fixed order.
 */
#include "engine/services/ServiceSettings.h"

namespace engine {

std::vector<std::string> ServiceKeys::Secrets() const {
    std::vector<std::string> secrets;
    for (const std::string* key : {&adSdkKey, &adAndroidInterstitialUnitId, &adAndroidRewardedUnitId,
                                   &adIosInterstitialUnitId, &adIosRewardedUnitId, &attributionApiKey}) {
        // An empty text would match anywhere in a searched line.
        if (!key->empty()) secrets.push_back(*key);
    }
    return secrets;
}

} // namespace engine
