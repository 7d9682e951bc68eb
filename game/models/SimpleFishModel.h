#pragma once

#include "game/models/BaseFishModel.h"

namespace game {

/// A catchable fish with exactly the base behaviour.
class SimpleFishModel : public BaseFishModel {};

} // namespace game
