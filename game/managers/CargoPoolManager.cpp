/*
 * Takes a boat from NextBot and sets both its end points before returning it, or passes on null.
 */
#include "game/managers/CargoPoolManager.h"

namespace game {

CargoModel* CargoPoolManager::GetSubmarine(engine::Transform* stationTransform, engine::Transform* playerTransform) {
    CargoModel* runner = NextBot();
    if (runner == nullptr) return nullptr;
    runner->SetStationTransform(stationTransform);
    runner->SetPlayerTransform(playerTransform);
    return runner;
}

} // namespace game
