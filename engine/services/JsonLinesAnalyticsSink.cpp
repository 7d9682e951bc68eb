/*
 * Turns each analytics call into one JSON object and appends it to a file per service. LogEvent
 * and LogError build the object from redacted text and the rounded game time, then hand the
 * finished line to Append, which opens the stream when needed, writes, flushes and counts. One
 * mutex guards the clock pointer, the streams and the counter; the folder and the secrets are
 * fixed by the constructor and read without it.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view Redacted = "[redacted]";

// A service name becomes a file name, so it may hold nothing that leaves the folder.
bool IsServiceName(std::string_view service) {
    // The empty name needs its own test, since all_of is true for an empty range. "events" passes;
    // "Events", "a/b" and ".." do not.
    return !service.empty() && std::all_of(service.begin(), service.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path dataDirectory, std::vector<std::string> secrets)
    : _folder(std::move(dataDirectory) / "analytics") {
    for (std::string& secret : secrets) {
        // An empty secret would match at every position, so the loop in Redact would insert
        // markers without end.
        if (!secret.empty()) _secrets.push_back(std::move(secret));
    }
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() = default;

void JsonLinesAnalyticsSink::SetGameTime(const Time* time) {
    std::lock_guard lock(_mutex);
    _time = time;
}

std::filesystem::path JsonLinesAnalyticsSink::FilePath(std::string_view service) const {
    return _folder / (std::string(service) + ".jsonl");
}

std::string JsonLinesAnalyticsSink::Redact(std::string_view text) const {
    std::string out(text);
    for (const std::string& secret : _secrets) {
        // The search resumes behind the inserted marker, so a secret that occurs in the marker
        // itself, such as "act", cannot match there for ever. With the secret "abc", "x abc y" is
        // cut at 2 and searched again from 12.
        for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + Redacted.size())) {
            out.replace(at, secret.size(), Redacted);
        }
    }
    return out;
}

double JsonLinesAnalyticsSink::GameSeconds() const {
    // Held while the clock is read, so once SetGameTime returns no call still reads the old one.
    // It is released on return, which matters because Append takes the same non-recursive mutex.
    std::lock_guard lock(_mutex);
    // To the millisecond: the float's further digits are noise.
    return _time != nullptr ? std::round(static_cast<double>(_time->time) * 1000.0) / 1000.0 : 0.0;
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view service, std::string_view name,
                                      const AnalyticsParameters& parameters) {
    // The ordered type writes keys in the order they are set; the plain one would sort them.
    nlohmann::ordered_json line;
    line["game_time"] = GameSeconds();
    line["kind"] = "event";
    line["name"] = Redact(name);
    // Made an object at once, so an event without parameters writes {} rather than null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // Names that are equal after redaction share one key: it keeps its first place and takes
        // the last value.
        const std::string key = Redact(parameter.name);
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    values[key] = Redact(value);
                } else {
                    // Other types keep their JSON form, so the number 4 is written as 4 and the
                    // text "4" with quotes.
                    values[key] = value;
                }
            },
            parameter.value);
    }
    line["parameters"] = std::move(values);
    // Text that is not UTF-8 is replaced rather than thrown about: nothing may escape into the frame.
    Append(service, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::LogError(std::string_view service, std::string_view message, std::string_view stackTrace) {
    nlohmann::ordered_json line;
    line["game_time"] = GameSeconds();
    line["kind"] = "error";
    line["message"] = Redact(message);
    line["stackTrace"] = Redact(stackTrace);
    // The dump escapes the line breaks of a stack trace, so the error still takes one line of the
    // file.
    Append(service, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::Append(std::string_view service, const std::string& line) {
    // Checked before a path or a map entry is made from the name.
    if (!IsServiceName(service)) {
        Log::Warning("Analytics: a service name must be lowercase letters; the line is dropped");
        return;
    }
    std::string warning;
    {
        std::lock_guard lock(_mutex);
        auto found = _files.find(service);
        if (found == _files.end()) found = _files.emplace(std::string(service), std::make_unique<File>()).first;
        File& file = *found->second;
        // Closed on the first call, and again after a failed open or write, so each later line
        // tries anew. The clear below drops error flags left by the earlier attempt.
        if (!file.stream.is_open()) {
            // The error code keeps a failure from throwing; a missing folder then shows as a
            // stream that does not open.
            std::error_code error;
            std::filesystem::create_directories(_folder, error);
            file.stream.clear();
            file.stream.open(FilePath(service), std::ios::out | std::ios::app | std::ios::binary);
        }
        if (file.stream.is_open()) {
            file.stream << line << '\n';
            file.stream.flush();
            if (file.stream) {
                ++_linesWritten;
            } else {
                // Closing makes the next line reopen the file; this one is not counted.
                file.stream.close();
                warning = "writing";
            }
        } else {
            warning = "opening";
        }
        // The flag is not reset, so a service warns once even if its file recovers and fails
        // again.
        if (!warning.empty() && file.warned) warning.clear();
        if (!warning.empty()) file.warned = true;
    }
    // Logged outside the lock, as a log hook may send events of its own; a warning rather than an
    // error, because errors are forwarded to analytics and would come straight back here.
    if (!warning.empty())
        Log::Warning("Analytics: " + warning + " '" + FilePath(service).string() + "' failed; its events are dropped");
}

int64_t JsonLinesAnalyticsSink::LinesWritten() const {
    std::lock_guard lock(_mutex);
    return _linesWritten;
}

} // namespace engine
