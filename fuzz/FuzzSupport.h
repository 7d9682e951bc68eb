#pragma once

// Shared by the fuzz targets: property checks (a broken property aborts, which libFuzzer and the
// replay runner both report as a crash on the current input) and a quiet log.

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

/// Aborts with `what` on standard error when `condition` is false.
inline void Check(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

/// True when `text` begins with `prefix`.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

/// Mutes the engine log once per process: loaders warn about every bad value, and printing each
/// warning would slow fuzzing to a crawl without telling anything a failed check does not.
inline void MuteLog() {
    static const bool muted = (engine::Log::SetMuted(true), true);
    (void)muted;
}

} // namespace fuzz
