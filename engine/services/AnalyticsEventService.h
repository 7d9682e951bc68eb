#pragma once

#include "engine/services/AnalyticsSink.h"

#include <string_view>

namespace engine {

/// The analytics service that takes named events, with or without parameters, and error reports.
class AnalyticsEventService {
public:
    virtual ~AnalyticsEventService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    /// Reports an error with its message and stack trace (a forwarded log message).
    virtual void LogError(std::string_view message, std::string_view stackTrace) = 0;
};

} // namespace engine
