/*
 * Turns three events into changes in the scene. The first load places the player and force-opens
 * the walls already earned, a currency update checks the walls again, and the player's death
 * restores health, cargo and submarine in turn. Awake attaches the handlers and OnDestroy detaches
 * them; a collaborator left null only skips its own step.
 */
#include "game/managers/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/LevelWallController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/controllers/SubmarineController.h"
#include "game/enums/AnalyticsEnum.h"
#include "game/managers/StatsManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void LevelManager::Awake() {
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->FirstLoadAction.Add(this, &LevelManager::OnFirstDataLoaded);
        stats->CurrencyUpdatedAction.Add(this, &LevelManager::OnCurrencyUpdated);
    }
    // Attached only if the controller is already set, so SetHealthController must be called before
    // Awake.
    if (_healthController != nullptr) _healthController->PlayerDieAction.Add(this, &LevelManager::OnPlayerDied);
}

void LevelManager::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->FirstLoadAction.Remove(this, &LevelManager::OnFirstDataLoaded);
        stats->CurrencyUpdatedAction.Remove(this, &LevelManager::OnCurrencyUpdated);
    }
    if (_healthController != nullptr) _healthController->PlayerDieAction.Remove(this, &LevelManager::OnPlayerDied);
}

void LevelManager::OnFirstDataLoaded(const PlayerStatsData& data) {
    if (_playerTransform != nullptr) {
        const engine::Vector2 saved = data.PlayerPosition();
        // The saved place is a flat pair whose y is the scene's z: (12, -30) becomes (12, 1.438,
        // -30).
        _playerTransform->SetPosition({saved.x, StartHeight, saved.y});
    }
    // Walls the saved level allows open at once, without their cameras.
    for (LevelWallController* wall : _walls) {
        // The opening level itself counts: a wall with OpenLevel 3 opens at account level 3.
        if (wall != nullptr && data.AccountLevel() >= wall->OpenLevel()) wall->ForceOpenWall();
    }
}

// Runs on each currency announcement, not just on level-ups, so whatever is done here must bear
// repetition.
void LevelManager::OnCurrencyUpdated(const PlayerStatsData& data) {
    // Open walls ignore the call, so only walls the latest level-up allows are animated.
    for (LevelWallController* wall : _walls) {
        if (wall != nullptr && data.AccountLevel() >= wall->OpenLevel()) wall->OpenWall();
    }
}

void LevelManager::OnPlayerDied() {
    engine::Log::Info(ToString(AnalyticsEnum::Player_died));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(AnalyticsEnum::Player_died);
    // Health first, then the hold (its contents are lost), then the way home; nothing is saved here.
    if (_healthController != nullptr) _healthController->RestoreHp();
    if (_cargoController != nullptr) _cargoController->RestoreCargo();
    if (_submarine != nullptr) _submarine->RestoreSubmarine();
}

} // namespace game
