#pragma once

#include "engine/services/AnalyticsSink.h"

#include <string>
#include <vector>

namespace testsupport {

/// Keeps every analytics line it is given: the service, the name (errors as "error:<message>")
/// and the parameters.
class RecordingAnalyticsSink : public engine::AnalyticsSink {
public:
    struct Line {
        std::string service;
        std::string name;
        engine::AnalyticsParameters parameters;
    };

    void LogEvent(std::string_view service, std::string_view name,
                  const engine::AnalyticsParameters& parameters) override {
        lines.push_back({std::string(service), std::string(name), parameters});
    }
    void LogError(std::string_view service, std::string_view message, std::string_view) override {
        lines.push_back({std::string(service), "error:" + std::string(message), {}});
    }

    /// The names of one service's lines, in order.
    std::vector<std::string> Of(const std::string& service) const {
        std::vector<std::string> found;
        for (const Line& line : lines) {
            if (line.service == service) found.push_back(line.name);
        }
        return found;
    }
    /// The last line of `service` named `name`, or null.
    const Line* Last(const std::string& service, const std::string& name) const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->service == service && it->name == name) return &*it;
        }
        return nullptr;
    }

    std::vector<Line> lines;
};

} // namespace testsupport
