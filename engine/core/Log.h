#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Kinds of log message, as the analytics forwarding and the simulation's error count see them.
enum class LogType : int32_t { Log = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

/// The engine's log: every message goes to standard error (unless muted; control characters
/// escaped, see PrintableText) and, as it was written, to every hook.
/// Hooks may be added from any thread; they are called on the thread that logs. A hook added for
/// one thread hears only that thread's messages: a world played on a thread of its own reports
/// only its own.
class Log {
public:
    using Hook = std::function<void(std::string_view text, std::string_view stackTrace, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    /// Logs an assertion message when `condition` is false; returns `condition`.
    static bool Assert(bool condition, std::string_view text);
    static void Write(LogType type, std::string_view text);

    /// Adds a hook called for every message; returns a token for RemoveHook.
    static uint64_t AddHook(Hook hook);
    /// Adds a hook called only for messages logged on the calling thread; returns a token for
    /// RemoveHook (to be called on the same thread).
    static uint64_t AddThreadHook(Hook hook);
    static void RemoveHook(uint64_t token);

    /// Messages below this type are not printed (hooks still see them). Default: Log.
    static void SetPrintLevel(LogType lowest);
    /// Turns printing to standard error off or on; hooks are unaffected.
    static void SetMuted(bool muted);
};

/// Which messages a scoped hook hears: of every thread, or of the thread that made it.
enum class LogHookScope { AllThreads, ThisThread };

/// Adds a hook for the lifetime of this object.
class ScopedLogHook {
public:
    explicit ScopedLogHook(Log::Hook hook, LogHookScope scope = LogHookScope::AllThreads)
        : _token(scope == LogHookScope::ThisThread ? Log::AddThreadHook(std::move(hook)) : Log::AddHook(std::move(hook))) {}
    ~ScopedLogHook() { Log::RemoveHook(_token); }
    ScopedLogHook(const ScopedLogHook&) = delete;
    ScopedLogHook& operator=(const ScopedLogHook&) = delete;

private:
    uint64_t _token;
};

} // namespace engine
