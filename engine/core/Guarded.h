#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace engine::detail {

/// Logs that `what`, one of `component`'s callbacks, threw `error` (null when it was not a std::exception).
[[gnu::cold, gnu::noinline]] inline void ReportThrown(const Component& component, const char* what,
                                                      const char* error) {
    const std::string prefix = std::string(what) + " of '" + component.gameObject().name + "' threw";
    Log::Exception(error != nullptr ? prefix + ": " + error : prefix + " an unknown exception");
}

/// Runs `call`, one of `component`'s callbacks named `what`; an exception it throws is logged and
/// play goes on, as no exception may cross the frame loop.
template <class Call> void Guarded(Component& component, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportThrown(component, what, error.what());
    } catch (...) {
        ReportThrown(component, what, nullptr);
    }
}

/// Calls `call` on each of the first `count` entries of `components` that `runs` accepts, in order; one that
/// throws is logged as Guarded logs it and the pass goes on with the next. One guard spans the whole run, so a
/// call costs nothing to guard until something throws. The list is read by index on every step: a call may
/// add to it (what it adds waits beyond `count`), which can move its storage.
template <class Runs, class Call>
void GuardedEach(const std::vector<Component*>& components, size_t count, const char* what, Runs&& runs,
                 Call&& call) {
    // How many entries ahead the pass asks the memory for: in a big world the components are spread over more
    // memory than the caches hold. The component first; its object's first line (layer, activity and the start
    // of the transform, which most phases read) once the component asked for earlier is likely at hand.
    constexpr size_t PrefetchAhead = 8;
    constexpr size_t ObjectPrefetchAhead = 4;
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                if (i + PrefetchAhead < count) __builtin_prefetch(components[i + PrefetchAhead]);
                if (i + ObjectPrefetchAhead < count)
                    __builtin_prefetch(&components[i + ObjectPrefetchAhead]->gameObject());
                Component& component = *components[i];
                if (runs(component)) call(component);
            }
        } catch (const std::exception& error) {
            ReportThrown(*components[i], what, error.what());
            ++i;
        } catch (...) {
            ReportThrown(*components[i], what, nullptr);
            ++i;
        }
    }
}

} // namespace engine::detail
