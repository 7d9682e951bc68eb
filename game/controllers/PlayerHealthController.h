#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace game {

class PlayerStatsData;

/// The submarine's health: bites reduced by the damage-reduction upgrade, slow regeneration every
/// 2 seconds while alive, refills at the station and after death. Death is announced once until
/// RestoreHp makes the submarine alive again; the level manager does that within the same call.
class PlayerHealthController : public engine::Component {
public:
    /// Raised after every change of health or maximum: (current, maximum).
    engine::Event<float, int32_t> HPChangedAction;
    /// Raised when health reaches 0.
    engine::Event<> PlayerDieAction;
    /// Raised on every hit, before a possible death.
    engine::Event<> PlayerTakeDamage;

    /// Takes `damage` reduced by the damage-reduction percentage; at 0 or below the submarine dies.
    void TakeDamage(int32_t damage);
    /// Adds `hp` up to the maximum; nothing unless hp > 0 and health is below the maximum.
    void AddHp(float hp);
    /// Makes the submarine alive and refills its health.
    void RestoreHp();
    /// Regeneration, damage reduction and maximum from the upgrades; the first call fills health.
    void OnStatsDataUpdated(const PlayerStatsData& data);

    /// Current health; -1 before the first stats-updated event.
    float CurrentHp() const { return _currentHp; }
    int32_t MaxHp() const { return _maxHp; }
    bool IsAlive() const { return _isAlive; }
    /// Health added per regeneration tick (0 means the built-in 0.1).
    float RegenValue() const { return _regenValue; }
    /// Share of each hit absorbed, in percent.
    float DecreaseDamagePercent() const { return _decreaseDamagePercent; }

    void Awake() override;
    /// Starts the regeneration routine (again after the object was switched off and on).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine RegenCor();
    void StartRegen();

    float _currentHp = -1.0f;
    int32_t _maxHp = 0;
    float _regenValue = 0.0f;
    engine::WaitForSeconds _regenDelay{2.0f};
    bool _isAlive = true;
    float _decreaseDamagePercent = 0.0f;
    bool _regenRunning = false;
};

} // namespace game
