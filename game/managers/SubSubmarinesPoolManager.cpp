/*
 * Takes the next boat from the bot pool and gives it its station, fishing places and claws pool
 * before handing it out; with no boat available, it returns null.
 */
#include "game/managers/SubSubmarinesPoolManager.h"

namespace game {

SubSubmarineModel* SubSubmarinesPoolManager::GetSubmarine(engine::Transform* stationTransform,
                                                          const std::vector<engine::Transform*>& fishPositions,
                                                          ClawsPoolManager* pool) {
    SubSubmarineModel* boat = NextBot();
    if (boat == nullptr) return nullptr;
    boat->SetStationTransform(stationTransform);
    boat->SetFishPositions(fishPositions);
    boat->SetClawsPool(pool);
    return boat;
}

} // namespace game
