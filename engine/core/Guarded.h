#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine::detail {

/// Runs `call`, one of `component`'s callbacks named `what`; an exception it throws is logged and
/// play goes on, as no exception may cross the frame loop.
template <class Call> void Guarded(Component& component, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(std::string(what) + " of '" + component.gameObject().name + "' threw: " + error.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of '" + component.gameObject().name + "' threw an unknown exception");
    }
}

} // namespace engine::detail
