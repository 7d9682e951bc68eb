#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Whether the standard-event service's dependencies are present on the device.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

/// The analytics service of standard events (the level-up event with one text parameter).
class StandardEventService {
public:
    virtual ~StandardEventService() = default;
    /// Checks the service's dependencies; `done` follows with the status, possibly on another thread.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    /// The service's standard level-up event with one parameter.
    virtual void LogLevelUp(std::string_view parameterName, std::string_view value) = 0;
};

/// The status's name, as a log line gives it.
inline std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

} // namespace engine
