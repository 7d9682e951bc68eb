/*
 * Plays one particle system on a level-up and another on a purchase. The event source must be set
 * before Awake, which subscribes to it; a missing particle system just skips its burst.
 */
#include "game/animations/CelebrationBurst.h"

#include "engine/render/ParticleSystem.h"
#include "game/controllers/ProgressMomentsController.h"

namespace game {

void CelebrationBurst::Awake() {
    if (_moments == nullptr) return;
    _moments->LevelUpAction.Add(this, &CelebrationBurst::OnLevelUp);
    _moments->PurchaseAction.Add(this, &CelebrationBurst::OnPurchase);
}

// Removes the pairs Awake added, so no event calls a destroyed component.
void CelebrationBurst::OnDestroy() {
    if (_moments == nullptr) return;
    _moments->LevelUpAction.Remove(this, &CelebrationBurst::OnLevelUp);
    _moments->PurchaseAction.Remove(this, &CelebrationBurst::OnPurchase);
}

void CelebrationBurst::OnLevelUp(int32_t) {
    if (_levelUp != nullptr) _levelUp->Play();
}

void CelebrationBurst::OnPurchase() {
    if (_purchase != nullptr) _purchase->Play();
}

} // namespace game
