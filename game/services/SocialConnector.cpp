#include "game/services/SocialConnector.h"

#include "engine/core/Log.h"
#include "engine/services/SocialService.h"

#include <memory>

namespace game {

void SocialConnector::Awake() {
    if (_service == nullptr) return;
    if (_service->IsInitialized()) {
        _service->ActivateApp();
        return;
    }
    // The service answers later; by then this connector may be gone, the service not.
    engine::SocialService* service = _service;
    _service->Initialize([service](bool succeeded) {
        if (succeeded) {
            service->ActivateApp();
        } else {
            engine::Log::Error("The social service failed to initialise");
        }
    });
}

} // namespace game
