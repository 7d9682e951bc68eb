#pragma once

#include "engine/services/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Clock;

/// Appends every event as one JSON object per line to `<data directory>/analytics/events.jsonl`:
///   {"time":<UTC seconds>,"service":"events","kind":"event","name":"Level_up","parameters":{"Level_up":"4"}}
///   {"time":<UTC seconds>,"service":"events","kind":"error","message":"...","stackTrace":"..."}
/// Each line is flushed as written. The folder and file are made on the first event; when they cannot
/// be, a warning is logged once and events are dropped. Any text containing one of the `secrets`
/// (service keys from the settings) has it replaced by "[redacted]", so a key quoted in a forwarded
/// error never reaches the file. Thread-safe.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    /// `clock` must outlive the sink.
    JsonLinesAnalyticsSink(std::filesystem::path dataDirectory, const Clock& clock,
                           std::vector<std::string> secrets = {});
    ~JsonLinesAnalyticsSink() override;

    void LogEvent(std::string_view service, std::string_view name, const AnalyticsParameters& parameters = {}) override;
    void LogError(std::string_view service, std::string_view message, std::string_view stackTrace) override;

    /// The file events go to.
    const std::filesystem::path& FilePath() const { return _path; }
    /// Lines written so far by this sink.
    int64_t LinesWritten() const;

private:
    void Append(const std::string& line);
    std::string Redact(std::string_view text) const;

    std::filesystem::path _path;
    const Clock& _clock;
    std::vector<std::string> _secrets;
    mutable std::mutex _mutex;
    std::ofstream _file;
    int64_t _linesWritten = 0;
    bool _warned = false;
};

} // namespace engine
