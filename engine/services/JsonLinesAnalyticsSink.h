#pragma once

#include "engine/services/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct Time;

/// Appends every call as one JSON object per line to `<data directory>/analytics/<service>.jsonl`:
///   {"game_time":12.5,"kind":"event","name":"Level_up","parameters":{"Level_up":"4"}}
///   {"game_time":12.5,"kind":"error","message":"...","stackTrace":"..."}
/// `game_time` is the scene's game time in seconds, to the millisecond (0 without a scene). Each line is flushed as
/// written. A service's folder and file are made on its first call; when they cannot be, a warning is logged once per
/// file and its lines are dropped, and play goes on. Any text containing one of the `secrets` (service keys from the
/// settings) has it replaced by "[redacted]", so a key quoted in a forwarded error never reaches a file. Service names
/// are lowercase letters. Thread-safe.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path dataDirectory, std::vector<std::string> secrets = {});
    ~JsonLinesAnalyticsSink() override;

    /// The game time stamped on each line; null stamps 0. `time` must outlive its use here.
    void SetGameTime(const Time* time);

    void LogEvent(std::string_view service, std::string_view name, const AnalyticsParameters& parameters = {}) override;
    void LogError(std::string_view service, std::string_view message, std::string_view stackTrace) override;

    /// The file the lines of `service` go to.
    std::filesystem::path FilePath(std::string_view service) const;
    /// Lines written so far by this sink, over every service.
    int64_t LinesWritten() const;

private:
    struct File {
        std::ofstream stream;
        bool warned = false;
    };

    void Append(std::string_view service, const std::string& line);
    std::string Redact(std::string_view text) const;
    double GameSeconds() const;

    std::filesystem::path _folder;
    std::vector<std::string> _secrets;
    mutable std::mutex _mutex;
    const Time* _time = nullptr;
    std::map<std::string, std::unique_ptr<File>, std::less<>> _files;
    int64_t _linesWritten = 0;
};

} // namespace engine
