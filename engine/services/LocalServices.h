#pragma once

#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SettingConnectivity.h"

#include <filesystem>
#include <memory>

namespace engine {

class Clock;
class Scene;

/// Every outside service of one run, played on this machine as `settings` say: the advert network,
/// the remote configuration read from `remote-config.json` in the data directory, and the
/// analytics, attribution and social services writing under `analytics/` there.
class LocalServices {
public:
    /// `dataDirectory` empty: no remote values are read and no analytics lines are written.
    /// `seed` drives the advert network's random numbers. `clock` must outlive the services.
    LocalServices(ServiceSettings settings, const std::filesystem::path& dataDirectory, uint64_t seed,
                  const Clock& clock);
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// Runs the timed services on `scene`'s game time and puts the advert network's screen in it,
    /// before its first frame; the services must outlive the scene.
    void Attach(Scene& scene);

    /// The services, for the game.
    const OutsideServices& Outside() const { return _outside; }
    const ServiceSettings& Settings() const { return _settings; }
    LocalAdNetwork& Ads() { return _ads; }
    JsonFileRemoteConfig& RemoteConfig() { return _remoteConfig; }
    /// The analytics lines, or null when none are written.
    JsonLinesAnalyticsSink* Sink() { return _sink.get(); }

    /// The name of the remote configuration file in the data directory.
    static constexpr const char* RemoteConfigFile = "remote-config.json";

private:
    ServiceSettings _settings;
    SettingConnectivity _connectivity;
    std::unique_ptr<JsonLinesAnalyticsSink> _sink;
    JsonFileRemoteConfig _remoteConfig;
    LocalAdNetwork _ads;
    LocalAnalytics _analytics;
    OutsideServices _outside;
};

} // namespace engine
