#pragma once

#include "game/managers/BotPoolManager.h"
#include "game/models/CargoModel.h"

namespace engine {
class Transform;
}

namespace game {

/// Makes the cargo runners the delivery station puts into service.
class CargoPoolManager : public BotPoolManager<CargoModel> {
public:
    /// A runner that brings its loads to `stationTransform` and fetches them from
    /// `playerTransform`, the object carrying the player's hold; null without a usable template.
    CargoModel* GetSubmarine(engine::Transform* stationTransform, engine::Transform* playerTransform);
};

} // namespace game
