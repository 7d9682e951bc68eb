#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class PlayerHealthController;

/// The health display: "HP (current/max)" and a fill bar; the display pulses on every change.
class HealthUIController : public engine::Component {
public:
    void SetHealthController(PlayerHealthController* healthController) { _healthController = healthController; }
    void SetHpText(engine::Text* text) { _hpText = text; }
    /// Image whose fill amount shows the health share.
    void SetHpSlider(engine::Image* slider) { _hpSlider = slider; }

    /// True while the pulse runs.
    bool IsScaling() const { return _isScaling; }

    /// Handler of HPChangedAction: redraws the text and bar, and pulses unless a pulse runs.
    void OnHpChanged(float hp, int32_t max);

    void Awake() override;
    void OnDestroy() override;

private:
    PlayerHealthController* _healthController = nullptr;
    engine::Text* _hpText = nullptr;
    engine::Image* _hpSlider = nullptr;
    bool _isScaling = false;
};

} // namespace game
