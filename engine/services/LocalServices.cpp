/*
 * Builds the local services of one run from its settings and gathers them in one table of
 * interface pointers. The constructor links the parts as it goes: connectivity goes to the remote
 * configuration, and the sink and the remote configuration go to the analytics. Attach then joins
 * the built parts to a scene's timing and adds the advert screen.
 */
#include "engine/services/LocalServices.h"

#include "engine/core/Scene.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/services/TimedServiceSystem.h"

namespace engine {
namespace {

// The advert network has random numbers of its own, apart from the scene's, so adverts never
// change how the sea plays for a seed.
constexpr uint64_t AdvertSeedSalt = 0x5eed'ad5e'ed00'0001ull;

std::unique_ptr<JsonLinesAnalyticsSink> SinkIn(const std::filesystem::path& dataDirectory,
                                               const ServiceSettings& settings) {
    if (dataDirectory.empty()) return nullptr;
    return std::make_unique<JsonLinesAnalyticsSink>(dataDirectory, settings.keys.Secrets());
}

// An empty directory gives an empty path, not the bare file name, which would mean the working
// directory.
std::filesystem::path RemoteConfigPath(const std::filesystem::path& dataDirectory) {
    return dataDirectory.empty() ? std::filesystem::path() : dataDirectory / LocalServices::RemoteConfigFile;
}

} // namespace

// Members are built in the order the header declares them; later ones read `_settings`, since the
// parameter has been moved from by then.
LocalServices::LocalServices(ServiceSettings settings, const std::filesystem::path& dataDirectory, uint64_t seed,
                             const Clock& clock)
    : _settings(std::move(settings)), _connectivity(_settings.online), _sink(SinkIn(dataDirectory, _settings)),
      _remoteConfig(RemoteConfigPath(dataDirectory), {}, _settings.remoteConfigFetchSeconds, &_connectivity),
      _ads(_settings.adNetwork, {_settings.keys.adAndroidInterstitialUnitId, _settings.keys.adIosInterstitialUnitId},
           {_settings.keys.adAndroidRewardedUnitId, _settings.keys.adIosRewardedUnitId}, seed ^ AdvertSeedSalt),
      _analytics(_sink.get(), &_remoteConfig) {
    // The table holds addresses of members, so a copy would still point into the original; the
    // header deletes copying.
    _outside.ads = &_ads;
    _outside.remoteConfig = &_remoteConfig;
    _outside.connectivity = &_connectivity;
    _outside.events = &_analytics;
    _outside.design = &_analytics;
    _outside.standard = &_analytics;
    _outside.attribution = &_analytics;
    _outside.social = &_analytics;
    _outside.clock = &clock;
    _outside.keys = &_settings.keys;
}

void LocalServices::Attach(Scene& scene) {
    TimedServiceSystem& timed = TimedServiceSystem::Of(scene);
    timed.Add(_remoteConfig);
    timed.Add(_ads);
    timed.Add(_analytics);
    if (_sink) _sink->SetGameTime(&scene.time);
    LocalAdScreen::Build(scene, _ads);
}

} // namespace engine
