#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/services/Clock.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace engine {
namespace {

constexpr std::string_view Redacted = "[redacted]";

} // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path dataDirectory, const Clock& clock,
                                               std::vector<std::string> secrets)
    : _path(std::move(dataDirectory) / "analytics" / "events.jsonl"), _clock(clock) {
    for (std::string& secret : secrets) {
        if (!secret.empty()) _secrets.push_back(std::move(secret));
    }
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() = default;

std::string JsonLinesAnalyticsSink::Redact(std::string_view text) const {
    std::string out(text);
    for (const std::string& secret : _secrets) {
        for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + Redacted.size())) {
            out.replace(at, secret.size(), Redacted);
        }
    }
    return out;
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view service, std::string_view name,
                                      const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = _clock.UtcNowSeconds();
    line["service"] = Redact(service);
    line["kind"] = "event";
    line["name"] = Redact(name);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        const std::string key = Redact(parameter.name);
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    values[key] = Redact(value);
                } else {
                    values[key] = value;
                }
            },
            parameter.value);
    }
    line["parameters"] = std::move(values);
    // Text that is not UTF-8 is replaced rather than thrown about: nothing may escape into the frame.
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::LogError(std::string_view service, std::string_view message, std::string_view stackTrace) {
    nlohmann::ordered_json line;
    line["time"] = _clock.UtcNowSeconds();
    line["service"] = Redact(service);
    line["kind"] = "error";
    line["message"] = Redact(message);
    line["stackTrace"] = Redact(stackTrace);
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::Append(const std::string& line) {
    std::string warning;
    {
        std::lock_guard lock(_mutex);
        if (!_file.is_open()) {
            std::error_code error;
            std::filesystem::create_directories(_path.parent_path(), error);
            _file.clear();
            _file.open(_path, std::ios::out | std::ios::app | std::ios::binary);
        }
        if (_file.is_open()) {
            _file << line << '\n';
            _file.flush();
            if (_file) {
                ++_linesWritten;
            } else {
                _file.close();
                warning = "writing";
            }
        } else {
            warning = "opening";
        }
        if (!warning.empty() && _warned) warning.clear();
        if (!warning.empty()) _warned = true;
    }
    // Logged outside the lock, as a log hook may send events of its own; a warning rather than an
    // error, because errors are forwarded to analytics and would come straight back here.
    if (!warning.empty())
        Log::Warning("Analytics: " + warning + " '" + _path.string() + "' failed; events are dropped");
}

int64_t JsonLinesAnalyticsSink::LinesWritten() const {
    std::lock_guard lock(_mutex);
    return _linesWritten;
}

} // namespace engine
