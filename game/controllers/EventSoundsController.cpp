/*
 * Turns game events into one-shot sounds. Awake subscribes to the gameplay objects handed in
 * through the setters, Start adds the scene's buttons, and each handler ignores its event's
 * details and plays one source from _sources. OnDestroy undoes both sets of subscriptions through
 * the same stored pointers, so these must not change in between and the objects must still exist
 * then.
 */
#include "game/controllers/EventSoundsController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/controllers/ProgressMomentsController.h"
#include "game/models/BaseFishModel.h"
#include "game/ui/FlyingCurrency.h"

namespace game {
namespace {

// Over whatever else the source plays: two claws or coins at once are both heard.
void Play(engine::AudioSource* source) {
    // An unset, disabled or inactive source is passed over without a sound.
    if (source != nullptr && source->IsActiveAndEnabled()) source->PlayOneShot(source->clip);
}

} // namespace

void EventSoundsController::Awake() {
    if (_moments != nullptr) {
        _moments->LevelUpAction.Add(this, &EventSoundsController::OnLevelUp);
        _moments->PurchaseAction.Add(this, &EventSoundsController::OnPurchase);
    }
    if (_health != nullptr) {
        _health->PlayerTakeDamage.Add(this, &EventSoundsController::OnTakeDamage);
        _health->PlayerDieAction.Add(this, &EventSoundsController::OnDie);
    }
    if (_coins != nullptr) _coins->CoinLandedAction.Add(this, &EventSoundsController::OnCoinLanded);
    // Entries are used without a null check, so the list must hold only real fish; the three
    // single objects above may be left unset.
    for (BaseFishModel* fish : _fishes) fish->CatchingStart.Add(this, &EventSoundsController::OnCatchingStart);
}

void EventSoundsController::Start() {
    // Found once, at the start: every screen and its buttons are built with the world.
    _buttons = scene().FindObjectsOfType<engine::Button>(true);
    for (engine::Button* button : _buttons) button->onClick.Add(this, &EventSoundsController::OnButtonClick);
}

void EventSoundsController::OnDestroy() {
    if (_moments != nullptr) {
        _moments->LevelUpAction.Remove(this, &EventSoundsController::OnLevelUp);
        _moments->PurchaseAction.Remove(this, &EventSoundsController::OnPurchase);
    }
    if (_health != nullptr) {
        _health->PlayerTakeDamage.Remove(this, &EventSoundsController::OnTakeDamage);
        _health->PlayerDieAction.Remove(this, &EventSoundsController::OnDie);
    }
    if (_coins != nullptr) _coins->CoinLandedAction.Remove(this, &EventSoundsController::OnCoinLanded);
    for (BaseFishModel* fish : _fishes) fish->CatchingStart.Remove(this, &EventSoundsController::OnCatchingStart);
    // Empty if Start never ran, and then there is nothing to undo. A handler added in Awake or
    // Start needs its matching Remove here, or the event could still call a destroyed component.
    for (engine::Button* button : _buttons) button->onClick.Remove(this, &EventSoundsController::OnButtonClick);
}

void EventSoundsController::OnLevelUp(int32_t) {
    Play(_sources.levelUp);
}

void EventSoundsController::OnPurchase() {
    Play(_sources.purchase);
}

void EventSoundsController::OnCatchingStart(BaseFishModel&) {
    Play(_sources.claw);
}

void EventSoundsController::OnTakeDamage() {
    Play(_sources.bite);
}

void EventSoundsController::OnDie() {
    Play(_sources.death);
}

void EventSoundsController::OnCoinLanded() {
    Play(_sources.coin);
}

void EventSoundsController::OnButtonClick() {
    Play(_sources.click);
}

} // namespace game
