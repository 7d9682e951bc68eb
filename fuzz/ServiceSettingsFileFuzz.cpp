// The services' settings file: any text reads without a crash into settings whose keys have their
// shapes and whose numbers lie in their ranges; whatever was read writes out and reads back the same.

#include "engine/services/ServiceKeyShapes.h"
#include "engine/services/ServiceSettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Both ends count as inside, and a NaN fails both comparisons, so it is reported as out of range.
bool InRange(float value, float min, float max) {
    return value >= min && value <= max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Reading has no failure result to test, so the checks below apply to every input, malformed
    // text included.
    const engine::ServiceSettings settings = engine::ReadServiceSettings(text, "services.json");

    const engine::ServiceKeys& keys = settings.keys;
    fuzz::Check(engine::IsAdSdkKeyShape(keys.adSdkKey), "the SDK key has its shape");
    for (const std::string* unit : {&keys.adAndroidInterstitialUnitId, &keys.adAndroidRewardedUnitId,
                                    &keys.adIosInterstitialUnitId, &keys.adIosRewardedUnitId})
        fuzz::Check(engine::IsAdUnitIdShape(*unit), "every unit identifier has its shape");
    fuzz::Check(engine::IsAttributionKeyShape(keys.attributionApiKey), "the attribution key has its shape");

    const engine::LocalAdSettings& network = settings.adNetwork;
    // Seconds in a day: 24 * 60 * 60 = 86400.
    constexpr float Day = 86400.0f;
    fuzz::Check(InRange(network.loadFailShare, 0.0f, 1.0f), "the fail share is a share");
    for (const float seconds : {network.initSeconds, network.loadSeconds, network.interstitialSeconds,
                                network.rewardedSeconds, settings.remoteConfigFetchSeconds})
        fuzz::Check(InRange(seconds, 0.0f, Day), "every duration lies from 0 to a day");

    // The round trip starts from the settings already read, not from the input text, so anything
    // the first read dropped or adjusted doesn't count as a difference.
    const engine::ServiceSettings again =
        engine::ReadServiceSettings(engine::ServiceSettingsText(settings), "services.json");
    fuzz::Check(again.keys.Secrets() == keys.Secrets() && again.keys.adPlatform == keys.adPlatform,
                "the keys write and read back");
    // The floats are compared exactly, so the written text must carry enough digits to restore the
    // same value: a share read as 0.1f has to come back as that very float. A NaN would never
    // equal itself, but the range checks above already rule it out for the three floats compared
    // here.
    fuzz::Check(again.adNetwork.loadFailShare == network.loadFailShare &&
                    again.adNetwork.rewardedSeconds == network.rewardedSeconds &&
                    again.adNetwork.repeatRewardCallback == network.repeatRewardCallback &&
                    again.online == settings.online &&
                    again.remoteConfigFetchSeconds == settings.remoteConfigFetchSeconds,
                "the behaviour writes and reads back");
    return 0;
}
