#pragma once

#include "engine/core/Singleton.h"

#include <atomic>
#include <memory>

namespace engine {
class StandardEventService;
}

namespace game {

/// Readies the standard-event service: at start it has the service check its dependencies and, when
/// they are there, keeps the service's default application for the standard events. One per
/// process; a second destroys its own object.
class StandardAnalyticsProvider : public engine::Singleton<StandardAnalyticsProvider> {
public:
    void SetService(engine::StandardEventService* service) { _service = service; }
    /// True once the dependency check found everything the service needs.
    bool HasApp() const { return _app->load(); }

    void Start() override;

private:
    engine::StandardEventService* _service = nullptr;
    // Shared with the check's completion, which may come on another thread, and after this
    // component is gone.
    std::shared_ptr<std::atomic<bool>> _app = std::make_shared<std::atomic<bool>>(false);
};

} // namespace game
