/*
 * Keeps the number of launched catcher boats in step with the Catchers upgrade and reacts to the
 * player's submarine at the station. Each stats update starts its own DelayCor wait; the waits
 * share _currentBots, so a boat launched by one is not launched again by the next. The trigger
 * methods work apart from this and touch just the shop and the animator.
 */
#include "game/controllers/SubStationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/controllers/FisherController.h"
#include "game/data/PlayerStatsData.h"
#include "game/managers/StatsManager.h"
#include "game/managers/SubSubmarinesPoolManager.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/utils/UpgradesCalculator.h"

namespace game {

SubStationController::SubStationController()
    : EnterTrigger(engine::Animator::StringToHash("Enter")), ExitTrigger(engine::Animator::StringToHash("Exit")) {}

void SubStationController::Awake() {
    // The manager has to exist by now: this subscription is what leads to launches.
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &SubStationController::OnBotsCountDataLoaded);
}

void SubStationController::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &SubStationController::OnBotsCountDataLoaded);
}

void SubStationController::OnTriggerEnter(engine::Collider& other) {
    // Fish and other objects without this component also enter the volume and are ignored.
    if (other.gameObject().GetComponent<FisherController>() == nullptr) return;
    if (_shopUIController != nullptr) _shopUIController->ActivateShop();
    if (_animator != nullptr) _animator->SetTrigger(EnterTrigger);
}

void SubStationController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().GetComponent<FisherController>() == nullptr) return;
    if (_animator != nullptr) _animator->SetTrigger(ExitTrigger);
}

void SubStationController::OnBotsCountDataLoaded(const PlayerStatsData& data) {
    // The event's record is the stats manager's live one: the wait reads it as it is then.
    StartCoroutine(DelayCor(&data));
}

engine::Routine SubStationController::DelayCor(const PlayerStatsData* data) {
    co_await engine::WaitForSeconds(1.0f);
    // Read after the wait, so an upgrade bought during that second already counts. With 1 boat out
    // and a count of 3, the loop runs for 1 and 2 and launches two boats.
    const int32_t count =
        static_cast<int32_t>(UpgradesCalculator::GetCatchers(data->ModifierLevel(ModifiersEnum::Catchers)).value);
    // Two updates within a second start two waits; the first launches what is missing, the second
    // finds nothing missing.
    for (int32_t i = _currentBots; i < count && _pool != nullptr; ++i) {
        SubSubmarineModel* boat = _pool->GetSubmarine(_baseStationTransform, _fishPositions, _clawsPool);
        // The pool has no boat to give, so further requests in this pass are pointless.
        if (boat == nullptr) break;
        // The catching speed is handed over at launch, using the upgrade level at that moment.
        boat->Activate(transform().Position(), UpgradesCalculator::GetCatchersCatchingSpeed(
                                                   data->ModifierLevel(ModifiersEnum::Catchers_Catching_Speed))
                                                   .value);
    }
    _currentBots = count;
}

} // namespace game
