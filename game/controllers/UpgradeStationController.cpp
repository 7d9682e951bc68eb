/*
 * Filters trigger contacts down to objects that carry a FisherController and passes them on to the
 * shop screen and the animator, either of which may be left unset.
 */
#include "game/controllers/UpgradeStationController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/controllers/FisherController.h"
#include "game/ui/BlackMarketUIController.h"

namespace game {

// Both names are hashed once here, so the trigger callbacks only pass ready-made ids to the
// animator.
UpgradeStationController::UpgradeStationController()
    : EnterTrigger(engine::Animator::StringToHash("Enter")), ExitTrigger(engine::Animator::StringToHash("Exit")) {}

void UpgradeStationController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<FisherController>() == nullptr) return;
    if (_blackMarket != nullptr) _blackMarket->ActivateShop();
    if (_animator != nullptr) _animator->SetTrigger(EnterTrigger);
}

void UpgradeStationController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().GetComponent<FisherController>() == nullptr) return;
    if (_animator != nullptr) _animator->SetTrigger(ExitTrigger);
}

} // namespace game
