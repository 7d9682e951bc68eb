/*
 * Runs the dependency check once at start and records success in the flag that HasApp reads; a
 * failed check leaves it false and logs the status by name.
 */
#include "game/services/StandardAnalyticsProvider.h"

#include "engine/core/Log.h"
#include "engine/services/StandardEventService.h"

#include <string>

namespace game {

void StandardAnalyticsProvider::Start() {
    if (_service == nullptr) return;
    _service->CheckDependencies([app = _app](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            app->store(true);
        } else {
            engine::Log::Error("Could not resolve all standard analytics dependencies: " +
                               std::string(engine::DependencyStatusName(status)));
        }
    });
}

} // namespace game
