/*
 * Sorts the stats manager's announcements into purchases and level-ups. OnFirstLoad sets
 * _announcing, which keeps the start's stats update from counting as a purchase, and the first
 * currency update clears it.
 */
#include "game/controllers/ProgressMomentsController.h"

#include "game/data/PlayerStatsData.h"
#include "game/managers/StatsManager.h"

namespace game {

void ProgressMomentsController::Awake() {
    if (_stats == nullptr) return;
    _stats->FirstLoadAction.Add(this, &ProgressMomentsController::OnFirstLoad);
    _stats->StatsUpdatedAction.Add(this, &ProgressMomentsController::OnStatsUpdated);
    _stats->CurrencyUpdatedAction.Add(this, &ProgressMomentsController::OnCurrencyUpdated);
}

void ProgressMomentsController::OnDestroy() {
    // The instance check guards against a manager destroyed earlier, when _stats would point at a
    // dead object.
    if (_stats == nullptr || StatsManager::Instance() == nullptr) return;
    _stats->FirstLoadAction.Remove(this, &ProgressMomentsController::OnFirstLoad);
    _stats->StatsUpdatedAction.Remove(this, &ProgressMomentsController::OnStatsUpdated);
    _stats->CurrencyUpdatedAction.Remove(this, &ProgressMomentsController::OnCurrencyUpdated);
}

void ProgressMomentsController::OnFirstLoad(const PlayerStatsData& data) {
    // The start announces the record as stats and then as currencies, after this one.
    _accountLevel = data.AccountLevel();
    _announcing = true;
}

void ProgressMomentsController::OnStatsUpdated(const PlayerStatsData&) {
    if (!_announcing) PurchaseAction.Invoke();
}

void ProgressMomentsController::OnCurrencyUpdated(const PlayerStatsData& data) {
    // A jump from level 4 to 6 in one update raises a single event with 6.
    const bool reached = !_announcing && data.AccountLevel() > _accountLevel;
    // Stored before the event, so a handler that causes another currency update does not announce
    // the same level twice.
    _accountLevel = data.AccountLevel();
    _announcing = false;
    if (reached) LevelUpAction.Invoke(_accountLevel);
}

} // namespace game
