#pragma once

#include "engine/core/Routine.h"
#include "game/models/BaseFishModel.h"

namespace game {

/// A fish that flees from whoever holds it and, once let go, keeps away for a second.
class EscapeFishModel : public BaseFishModel {
public:
    /// In every state: Escaping, shown, full speed, bar released, 1 s timer, CatchingInterrupted.
    void InterruptCatching() override;
    /// Toward the target when Free, away from the catcher when Catching or Escaping, toward it when Catched.
    engine::Vector3 GetVelocity() override;

protected:
    void Move() override;

private:
    engine::Routine EscapeDelay();

    engine::WaitForSeconds _escapeDelay{1.0f};
};

} // namespace game
