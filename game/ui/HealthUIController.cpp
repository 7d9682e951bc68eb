/*
 * Redraws the health text and bar on every HPChangedAction and answers with a short scale punch;
 * the subscription lasts from Awake to OnDestroy, so the health controller has to be set before
 * Awake runs.
 */
#include "game/ui/HealthUIController.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/PlayerHealthController.h"

#include <string>

namespace game {

namespace {
constexpr float PunchSize = 0.1f;
constexpr float PunchSeconds = 0.3f;
} // namespace

void HealthUIController::Awake() {
    if (_healthController != nullptr) _healthController->HPChangedAction.Add(this, &HealthUIController::OnHpChanged);
}

void HealthUIController::OnDestroy() {
    if (_healthController != nullptr) _healthController->HPChangedAction.Remove(this, &HealthUIController::OnHpChanged);
}

void HealthUIController::OnHpChanged(float hp, int32_t max) {
    if (_hpText != nullptr) {
        // The cast drops the fraction: 57.9 of 100 reads "HP (57/100)", while the bar below is
        // filled to 0.579.
        _hpText->text = "HP (" + std::to_string(static_cast<int32_t>(hp)) + "/" + std::to_string(max) + ")";
    }
    // No maximum yet would divide by zero; such a bar shows empty.
    if (_hpSlider != nullptr) _hpSlider->SetFillAmount(max > 0 ? hp / static_cast<float>(max) : 0.0f);
    // A change during the 0.3 second punch still redraws text and bar, but starts no second punch
    // on top of the first.
    if (_isScaling) return;
    _isScaling = true;
    engine::TweenSystem::Of(scene())
        .PunchScale(transform(), {PunchSize, PunchSize, PunchSize}, PunchSeconds, 1, 1.0f)
        .OnComplete([this] { _isScaling = false; });
}

} // namespace game
