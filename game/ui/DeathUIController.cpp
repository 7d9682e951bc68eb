/*
 * Plays the death feedback when the health controller raises PlayerDieAction: a fading flash, a
 * particle burst and a timed text, each skipped if its widget is not set. A repeated death
 * restarts the flash and the text instead of stacking them.
 */
#include "game/ui/DeathUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTweens.h"
#include "game/controllers/PlayerHealthController.h"

namespace game {

void DeathUIController::Awake() {
    if (_health != nullptr) _health->PlayerDieAction.Add(this, &DeathUIController::OnPlayerDie);
    if (_flash != nullptr) {
        _flash->color.a = 0.0f;
        _flash->gameObject().SetActive(false);
    }
    if (_text != nullptr) _text->gameObject().SetActive(false);
}

void DeathUIController::OnDestroy() {
    if (_health != nullptr) _health->PlayerDieAction.Remove(this, &DeathUIController::OnPlayerDie);
}

void DeathUIController::OnPlayerDie() {
    if (_flash != nullptr) {
        // A second death during the fade starts the flash again from full.
        engine::TweenSystem::Of(scene()).KillTweensOf(*_flash);
        _flash->gameObject().SetActive(true);
        _flash->color.a = FlashAlpha;
        engine::Image* flash = _flash;
        engine::WidgetTweens::Fade(*_flash, 0.0f, FlashSeconds).OnComplete([flash] { flash->gameObject().SetActive(false); });
    }
    if (_particles != nullptr) _particles->Play();
    if (_text != nullptr) {
        // Without this stop the earlier routine would hide the new text too soon: with 2.5 s of
        // text, a second death 2 s after the first would show its text for only 0.5 s.
        if (_textCor) StopCoroutine(_textCor);
        _textCor = StartCoroutine(ShowTextCor());
    }
}

engine::Routine DeathUIController::ShowTextCor() {
    _text->gameObject().SetActive(true);
    co_await _textShown;
    _text->gameObject().SetActive(false);
    // Drops the handle of the finished routine, so the next death has nothing to stop.
    _textCor = {};
}

} // namespace game
