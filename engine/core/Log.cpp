/*
 * Sends each message to standard error, as one escaped line, and to the hooks that hear the
 * logging thread. The severity wrappers and a failed assertion all end in Write, which draws on
 * one process-wide state. Printing and hooks are independent: muting or raising the print level
 * does not keep a message from a hook. Adding a hook yields a token, which is what removes it
 * again.
 */
#include "engine/core/Log.h"

#include "engine/core/PrintableText.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct HookEntry {
    uint64_t token;
    Log::Hook hook;
    std::thread::id thread; ///< the only thread it hears; none for every thread
};

struct LogState {
    // Guards the hook list and the token counter; the two print settings are atomics, read without
    // it.
    std::mutex mutex;
    std::vector<HookEntry> hooks;
    uint64_t nextToken = 1;
    std::atomic<int> printLevel{static_cast<int>(LogType::Log)};
    std::atomic<bool> muted{false};
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* Label(LogType type) {
    switch (type) {
    case LogType::Log:
        return "info";
    case LogType::Warning:
        return "warning";
    case LogType::Error:
        return "error";
    case LogType::Assert:
        return "assert";
    case LogType::Exception:
        return "exception";
    }
    return "?";
}

// Only the serious kinds carry a trace: plain messages are frequent and their trace is noise.
std::string CaptureStackTrace(LogType type) {
    if (type == LogType::Log || type == LogType::Warning) return {};
    void* frames[32];
    int count = backtrace(frames, 32);
    // One allocation holds both the pointers and their strings, so the names are copied out before
    // a single free releases it.
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    if (symbols == nullptr) return trace;
    for (int i = 2; i < count; ++i) { // skip Write and its caller inside the log
        trace += symbols[i];
        trace += '\n';
    }
    free(symbols);
    return trace;
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(std::string_view text) {
    Write(LogType::Exception, text);
}

bool Log::Assert(bool condition, std::string_view text) {
    if (!condition) Write(LogType::Assert, text);
    return condition;
}

void Log::Write(LogType type, std::string_view text) {
    LogState& state = State();
    if (!state.muted.load() && static_cast<int>(type) >= state.printLevel.load()) {
        // Messages carry stored and outside text: one message stays one line, with no escape codes.
        const std::string printed = PrintableText(text);
        std::fprintf(stderr, "[%s] %s\n", Label(type), printed.c_str());
    }
    // Hooks run on a copy so that a hook may add or remove hooks.
    const std::thread::id here = std::this_thread::get_id();
    // Matching entries are copied under the lock and called after its release: the mutex is not
    // recursive, so a hook that logs or changes hooks would otherwise deadlock. A hook removed
    // after the copy still hears this message.
    std::vector<HookEntry> hooks;
    {
        std::lock_guard lock(state.mutex);
        for (const HookEntry& entry : state.hooks) {
            if (entry.thread == std::thread::id() || entry.thread == here) hooks.push_back(entry);
        }
    }
    // Leaves before the costly stack capture when nobody listens.
    if (hooks.empty()) return;
    const std::string trace = CaptureStackTrace(type);
    for (const HookEntry& entry : hooks)
        entry.hook(text, trace, type);
}

namespace {

uint64_t Add(Log::Hook hook, std::thread::id thread) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const uint64_t token = state.nextToken++;
    state.hooks.push_back({token, std::move(hook), thread});
    return token;
}

} // namespace

uint64_t Log::AddHook(Hook hook) {
    // A default-constructed id belongs to no running thread, so it can mark hooks that hear all of
    // them.
    return Add(std::move(hook), std::thread::id());
}

uint64_t Log::AddThreadHook(Hook hook) {
    return Add(std::move(hook), std::this_thread::get_id());
}

void Log::RemoveHook(uint64_t token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown or already removed token erases nothing.
    std::erase_if(state.hooks, [token](const HookEntry& entry) { return entry.token == token; });
}

void Log::SetPrintLevel(LogType lowest) {
    State().printLevel.store(static_cast<int>(lowest));
}
void Log::SetMuted(bool muted) {
    State().muted.store(muted);
}

} // namespace engine
