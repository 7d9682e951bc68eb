#pragma once

#include "engine/core/Component.h"

namespace game {

/// Asks the platform for 60 frames a second at set-up (a player's own frame-rate setting, applied
/// after it, has the last word).
class ApplicationFPS60 : public engine::Component {
public:
    void Awake() override;
};

} // namespace game
