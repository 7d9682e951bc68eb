#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class AttributionService;
}

namespace game {

/// Reports every opening of the application to the install-attribution service: at set-up and each
/// time the application comes back from being paused.
class AttributionConnector : public engine::Component {
public:
    /// The service, and the application's API key (32 uppercase letters or digits), which is
    /// handed to the service and to nothing else.
    void SetService(engine::AttributionService* service, std::string apiKey);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Connect();

    engine::AttributionService* _service = nullptr;
    std::string _apiKey;
};

} // namespace game
