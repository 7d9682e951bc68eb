/*
 * Records the calls of several analytics services in one sink, each under its own service name.
 * Most calls write at once; those that take a completion wait in a queue, which Advance runs.
 * Without a sink nothing is written, but the flags still change and completions still run.
 */
#include "engine/services/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/RemoteConfigSource.h"
#include "engine/services/ServiceKeyShapes.h"

#include <string>

namespace engine {

LocalAnalytics::LocalAnalytics(AnalyticsSink* sink, RemoteConfigSource* remoteConfig)
    : _sink(sink), _remoteConfig(remoteConfig) {}

void LocalAnalytics::Write(std::string_view service, std::string_view name, const AnalyticsParameters& parameters) {
    if (_sink != nullptr) _sink->LogEvent(service, name, parameters);
}

void LocalAnalytics::LogEvent(std::string_view name) {
    Write("events", name);
}

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    Write("events", name, parameters);
}

void LocalAnalytics::LogError(std::string_view message, std::string_view stackTrace) {
    if (_sink != nullptr) _sink->LogError("events", message, stackTrace);
}

void LocalAnalytics::Initialize() {
    // A second call writes no line and starts no second fetch.
    if (_designStarted) return;
    _designStarted = true;
    Write("design", "initialize");
    if (_remoteConfig != nullptr) _remoteConfig->Fetch();
}

void LocalAnalytics::NewDesignEvent(std::string_view name) {
    Write("design", name);
}

void LocalAnalytics::NewDesignEvent(std::string_view name, float value) {
    Write("design", name, {{"value", static_cast<double>(value)}});
}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // The status is Available every time, and the caller hears it in a later Advance, never inside
    // this call. The line is written before the caller is told.
    _due.push_back([this, done = std::move(done)] {
        Write("standard", "check_dependencies",
              {{"status", std::string(DependencyStatusName(DependencyStatus::Available))}});
        if (done) done(DependencyStatus::Available);
    });
}

void LocalAnalytics::LogLevelUp(std::string_view parameterName, std::string_view value) {
    Write("standard", "level_up", {{std::string(parameterName), std::string(value)}});
}

void LocalAnalytics::Connect(std::string_view apiKey, AttributionStore store) {
    if (!IsAttributionKeyShape(apiKey)) {
        // A malformed key also ends an earlier connection, so SendEvent writes nothing until a
        // well-formed key is given.
        _attributionConnected = false;
        Log::Warning("Attribution: the API key is not 32 uppercase letters or digits; not connected");
        return;
    }
    _attributionConnected = true;
    Write("attribution", "connect",
          {{"store", std::string(store == AttributionStore::GooglePlay ? "GooglePlay" : "AppStore")}});
}

void LocalAnalytics::SendEvent(std::string_view name) {
    // Events sent while not connected are dropped, not kept for later.
    if (_attributionConnected) Write("attribution", name);
}

void LocalAnalytics::Initialize(std::function<void(bool succeeded)> done) {
    _due.push_back([this, done = std::move(done)] {
        // Set when the completion runs, not when it is requested, so ActivateApp writes nothing
        // before that Advance. It precedes the callback, which may therefore call ActivateApp
        // itself.
        _socialStarted = true;
        Write("social", "initialize");
        if (done) done(true);
    });
}

void LocalAnalytics::ActivateApp() {
    if (_socialStarted) Write("social", "activate_app");
}

void LocalAnalytics::Advance(float seconds) {
    (void)seconds;
    if (_due.empty()) return;
    // Completions may ask for more; those come with the next Advance.
    std::vector<std::function<void()>> due;
    // The swap empties the queue first, so a completion that adds another does not disturb the
    // vector being walked.
    due.swap(_due);
    for (auto& completion : due)
        completion();
}

} // namespace engine
