#include "game/controllers/PlayerHealthController.h"

#include "engine/core/GameObject.h"
#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"
#include "game/managers/StatsManager.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>

namespace game {

namespace {

// Regeneration per tick when no regeneration upgrade gives any.
constexpr float BaseRegen = 0.1f;

} // namespace

void PlayerHealthController::Awake() {
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->StatsUpdatedAction.Add(this, &PlayerHealthController::OnStatsDataUpdated);
    }
}

void PlayerHealthController::OnEnable() { StartRegen(); }

// Switching the object off ends its routines; OnEnable starts regeneration again.
void PlayerHealthController::OnDisable() { _regenRunning = false; }

void PlayerHealthController::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->StatsUpdatedAction.Remove(this, &PlayerHealthController::OnStatsDataUpdated);
    }
}

void PlayerHealthController::OnStatsDataUpdated(const PlayerStatsData& data) {
    const int32_t boatLevel = data.BoatLevel();
    _regenValue = UpgradesCalculator::GetExtraHpRegen(data.ModifierLevel(ModifiersEnum::Extra_Hp_Regen), boatLevel).value;
    _decreaseDamagePercent =
        UpgradesCalculator::GetExtraDecreaseDamage(data.ModifierLevel(ModifiersEnum::Extra_Decrease_Damage), boatLevel).value;
    const float hp = UpgradesCalculator::GetHp(data.ModifierLevel(ModifiersEnum::Hp)).value;
    const float extraHp = UpgradesCalculator::GetExtraHp(data.ModifierLevel(ModifiersEnum::Extra_Hp), boatLevel).value;
    _maxHp = static_cast<int32_t>(hp + extraHp);
    // Only the first record fills the health; a higher maximum later leaves the new room empty.
    if (_currentHp <= -1.0f) _currentHp = static_cast<float>(_maxHp);
    HPChangedAction.Invoke(_currentHp, _maxHp);
}

void PlayerHealthController::TakeDamage(int32_t damage) {
    const float amount = static_cast<float>(damage);
    _currentHp -= amount + _decreaseDamagePercent * amount / -100.0f;
    PlayerTakeDamage.Invoke();
    if (_currentHp <= 0.0f) {
        _currentHp = 0.0f;
        // A submarine already dead (nobody restored it yet) does not die again on the next bite.
        const bool wasAlive = _isAlive;
        _isAlive = false;
        if (wasAlive) PlayerDieAction.Invoke();
    }
    // After the death handlers: the level manager has refilled the health by now.
    HPChangedAction.Invoke(_currentHp, _maxHp);
}

void PlayerHealthController::AddHp(float hp) {
    if (!(hp > 0.0f) || !(_currentHp < static_cast<float>(_maxHp))) return;
    _currentHp = std::min(static_cast<float>(_maxHp), _currentHp + hp);
    HPChangedAction.Invoke(_currentHp, _maxHp);
}

void PlayerHealthController::RestoreHp() {
    _isAlive = true;
    AddHp(static_cast<float>(_maxHp));
    // A routine that saw the submarine dead has ended; being alive again regenerates again.
    StartRegen();
}

void PlayerHealthController::StartRegen() {
    if (_regenRunning || !IsActiveAndEnabled()) return;
    // Set first: a routine that finds the submarine dead ends inside StartCoroutine and clears it.
    _regenRunning = true;
    if (!StartCoroutine(RegenCor())) _regenRunning = false;
}

engine::Routine PlayerHealthController::RegenCor() {
    while (_isAlive) {
        co_await _regenDelay;
        AddHp(_regenValue == 0.0f ? BaseRegen : _regenValue);
    }
    _regenRunning = false;
}

} // namespace game
