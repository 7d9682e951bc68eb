#pragma once

#include "engine/core/Component.h"

namespace engine {
class SocialService;
}

namespace game {

/// Starts the social-network service at set-up and tells it the application was activated.
class SocialConnector : public engine::Component {
public:
    void SetService(engine::SocialService* service) { _service = service; }

    void Awake() override;

private:
    engine::SocialService* _service = nullptr;
};

} // namespace game
