#include "game/models/AttackTriggerListener.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"

namespace game {

void AttackTriggerListener::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    // The hull comes first: an object carrying both counts as the hull.
    if (PlayerHealthController* health = entered.GetComponent<PlayerHealthController>()) {
        FishAttacksAction.Invoke(*health);
        return;
    }
    if (FisherController* fisher = entered.GetComponent<FisherController>())
        FishStartAttackAction.Invoke(fisher->transform());
}

} // namespace game
