#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A parameter value of an analytics event.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

/// One named parameter of an event; parameters keep the order they were given in.
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

/// Where the game's analytics, attribution and social events go. `service` names the receiving
/// service ("events", "design", "standard", "attribution", "social"). Implementations never add keys
/// or identifiers of their own. Calls may come from any thread; they never throw.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// Records event `name` for `service` with `parameters`.
    virtual void LogEvent(std::string_view service, std::string_view name,
                          const AnalyticsParameters& parameters = {}) = 0;
    /// Records an error report (a forwarded log message) for `service`.
    virtual void LogError(std::string_view service, std::string_view message, std::string_view stackTrace) = 0;
};

} // namespace engine
