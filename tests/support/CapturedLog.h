#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

/// Collects every log message while it exists and keeps them off the terminal.
class CapturedLog {
public:
    struct Message {
        std::string text;
        engine::LogType type;
    };

    CapturedLog()
        : _hook([this](std::string_view text, std::string_view, engine::LogType type) {
              messages.push_back({std::string(text), type});
          }) {
        engine::Log::SetMuted(true);
    }
    ~CapturedLog() { engine::Log::SetMuted(false); }

    /// Number of messages of `type` whose text contains `fragment`.
    int Count(engine::LogType type, const std::string& fragment = {}) const {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const Message& m) {
            return m.type == type && m.text.find(fragment) != std::string::npos;
        }));
    }

    std::vector<Message> messages;

private:
    engine::ScopedLogHook _hook;
};

} // namespace testsupport
