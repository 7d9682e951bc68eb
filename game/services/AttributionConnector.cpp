/*
 * Connects to the attribution service and sends an opening event, or does nothing while no service
 * is set.
 */
#include "game/services/AttributionConnector.h"

#include "engine/services/AttributionService.h"

namespace game {

void AttributionConnector::SetService(engine::AttributionService* service, std::string apiKey) {
    _service = service;
    _apiKey = std::move(apiKey);
}

void AttributionConnector::Awake() {
    Connect();
}

void AttributionConnector::OnApplicationPause(bool paused) {
    // Going into the pause is ignored; only the return counts as an opening.
    if (!paused) Connect();
}

void AttributionConnector::Connect() {
    if (_service == nullptr) return;
    _service->Connect(_apiKey, engine::AttributionStore::GooglePlay);
    _service->SendEvent("App Open");
}

} // namespace game
