#pragma once

#include "game/managers/BotPoolManager.h"
#include "game/models/SubSubmarineModel.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ClawsPoolManager;

/// Makes the catcher boats the catcher-boat station puts into service.
class SubSubmarinesPoolManager : public BotPoolManager<SubSubmarineModel> {
public:
    /// A boat that brings its catch to `stationTransform`, fishes at `fishPositions` and takes its
    /// claws from `pool`; null without a usable template.
    SubSubmarineModel* GetSubmarine(engine::Transform* stationTransform,
                                    const std::vector<engine::Transform*>& fishPositions, ClawsPoolManager* pool);
};

} // namespace game
