#pragma once

#include "engine/services/AnalyticsEventService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/DesignEventService.h"
#include "engine/services/SocialService.h"
#include "engine/services/StandardEventService.h"
#include "engine/services/TimedService.h"

#include <functional>
#include <vector>

namespace engine {

class AnalyticsSink;
class RemoteConfigSource;

/// The analytics, attribution and social services of this machine: every call becomes one line of
/// the sink under its service's name ("events", "design", "standard", "attribution", "social").
/// Starting the design-event service fetches `remoteConfig`. Completions (the dependency check,
/// the social start) come one Advance after the call, as a real service's would. An attribution
/// key of the wrong shape is refused with a warning that does not quote it. A null sink drops
/// every line.
class LocalAnalytics : public AnalyticsEventService,
                       public DesignEventService,
                       public StandardEventService,
                       public AttributionService,
                       public SocialService,
                       public TimedService {
public:
    /// `sink` and `remoteConfig` may be null; both must outlive the services.
    LocalAnalytics(AnalyticsSink* sink, RemoteConfigSource* remoteConfig);

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void LogError(std::string_view message, std::string_view stackTrace) override;

    void Initialize() override;
    void NewDesignEvent(std::string_view name) override;
    void NewDesignEvent(std::string_view name, float value) override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void LogLevelUp(std::string_view parameterName, std::string_view value) override;

    void Connect(std::string_view apiKey, AttributionStore store) override;
    void SendEvent(std::string_view name) override;

    bool IsInitialized() const override { return _socialStarted; }
    void Initialize(std::function<void(bool succeeded)> done) override;
    void ActivateApp() override;

    void Advance(float seconds) override;

private:
    void Write(std::string_view service, std::string_view name, const AnalyticsParameters& parameters = {});

    AnalyticsSink* _sink;
    RemoteConfigSource* _remoteConfig;
    bool _designStarted = false;
    bool _socialStarted = false;
    bool _attributionConnected = false;
    std::vector<std::function<void()>> _due;
};

} // namespace engine
