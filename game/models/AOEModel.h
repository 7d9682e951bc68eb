#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// The ring around the submarine that shows the catching radius; visible while a claw works.
class AOEModel : public engine::Component {
public:
    /// The ring picture (its renderer is shown and hidden); set before set-up.
    void SetSpriteRenderer(engine::MeshRenderer* spriteRenderer) { _spriteRenderer = spriteRenderer; }
    /// Ring scale per unit of catching radius.
    void SetDelta(float delta) { _delta = delta; }

    /// Sets the ring's local scale to initial x scale x `scale` x delta on all three axes.
    void UpdateRadius(float scale);
    /// Shows (true) or hides the ring 0.1 s from now; of several calls within 0.1 s only the last acts.
    void UpdateAOE(bool status);

    void Awake() override;

private:
    engine::Routine ActiveCor();

    engine::MeshRenderer* _spriteRenderer = nullptr;
    float _delta = 1.0f;
    float _initialAoeScale = 1.0f;
    bool _status = false;
    engine::Coroutine _activeCor;
    engine::WaitForSeconds _delay{0.1f};
};

} // namespace game
