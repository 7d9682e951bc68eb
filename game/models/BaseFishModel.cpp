#include "game/models/BaseFishModel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"
#include "game/managers/StatsManager.h"
#include "game/ui/FishHealthbar.h"
#include "game/utils/UpgradesCalculator.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// Three times the base catching speed of 16.05: a held fish loses catchingSpeed / 48.15 health
// per rendered frame.
constexpr float DrainDivisor = -48.149998f;
constexpr float NewTargetDistance = 0.1f;
constexpr float BaseArriveDistance = 0.2f;
constexpr float ReelSpeedFactor = 20.0f;

// A float truncated toward zero into an int32; out of range clamps, NaN gives 0.
int32_t TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// `value` plus `percent` of it, the bonus truncated toward zero (single precision throughout).
int32_t WithBonus(int32_t value, float percent) {
    const int64_t sum = static_cast<int64_t>(value) + TruncToInt(percent * static_cast<float>(value) / 100.0f);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// engine::Normalized(v), given v's length.
engine::Vector3 NormalizedBy(engine::Vector3 v, float length) {
    return length > 1e-5f ? v / length : engine::Vector3(0.0f);
}

} // namespace

void BaseFishModel::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &BaseFishModel::OnStatsUpdated);
}

void BaseFishModel::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &BaseFishModel::OnStatsUpdated);
}

void BaseFishModel::FixedUpdate() {
    // A fish its manager has not placed yet has no area to wander in.
    if (!_placed) return;
    // Every kind wanders alike while free, the state most fish are in: that step needs no dispatch.
    if (_fishStatus == game::FishStatus::Free) {
        MoveToTarget();
    } else if (_fishStatus != game::FishStatus::WaitForSpawn) {
        Move();
    }
}

void BaseFishModel::StartCatching(engine::Transform* submarineTransform, float catchingSpeed) {
    if (_fishStatus != game::FishStatus::Free) return;
    if (!engine::Log::Assert(_fishData != nullptr, "BaseFishModel::StartCatching: the fish has no FishAreaSO")) return;
    _submarineTransform = submarineTransform;
    _fishStatus = game::FishStatus::Catching;
    _currentHealth = _fishData->Health;
    const float speed = _fishData->Speed;
    _currentSpeed = speed + speed * _slowDownPercent / -100.0f;
    // The fish manager's handler runs first and assigns the health bar.
    CatchingStart.Invoke(*this);
    if (_healthbar != nullptr) _healthbar->Activate(&transform(), GetCurrencyData());
    StartCoroutine(CatchingCorouting(catchingSpeed));
}

void BaseFishModel::InterruptCatching() {
    if (_fishStatus != game::FishStatus::Catching) return;
    BreakOff(game::FishStatus::Free, {});
}

void BaseFishModel::Init(engine::Transform* target) {
    if (!engine::Log::Assert(_fishData != nullptr, "BaseFishModel::Init: the fish has no FishAreaSO")) return;
    if (!engine::Log::Assert(target != nullptr, "BaseFishModel::Init: the area centre is null")) return;
    _target = target;
    _placed = true;
    const float scale = random().Range(_fishData->MinScale, _fishData->MaxScale);
    transform().SetLocalScale({scale, scale, scale});
    transform().SetPosition(GetRandomTargetVector());
    EnableMesh(true);
    _fishStatus = game::FishStatus::Free;
    _currentSpeed = _fishData->Speed;
    _currentTargetVector = GetRandomTargetVector();
}

void BaseFishModel::BreakOff(game::FishStatus state, const std::function<engine::Routine()>& calmDown) {
    _fishStatus = state;
    EnableMesh(true);
    _currentSpeed = _fishData->Speed;
    StopAllCoroutines();
    ReleaseHealthbar();
    if (calmDown) StartCoroutine(calmDown());
    CatchingInterrupted.Invoke(*this);
}

engine::Vector3 BaseFishModel::GetVelocity() {
    const engine::Vector3 position = transform().Position();
    switch (_fishStatus) {
    case game::FishStatus::Free:
    case game::FishStatus::Catching:
        _direction = engine::Normalized(_currentTargetVector - position);
        break;
    case game::FishStatus::Catched:
        if (_submarineTransform != nullptr) _direction = engine::Normalized(_submarineTransform->Position() - position);
        break;
    default:
        break;
    }
    return _direction;
}

engine::Vector3 BaseFishModel::GetRandomTargetVector() {
    const float radius = _fishData != nullptr ? _fishData->AreaRadius : 0.0f;
    const engine::Vector3 centre = _target != nullptr ? _target->Position() : transform().Position();
    // Two draws, x first: the order fixes the sequence a seed gives.
    const float dx = random().Range(-radius, radius);
    const float dz = random().Range(-radius, radius);
    return {centre.x + dx, centre.y, centre.z + dz};
}

void BaseFishModel::Move() {
    switch (_fishStatus) {
    case game::FishStatus::Catching:
        // A held fish keeps wandering, at the speed StartCatching set.
        MoveToTarget();
        break;
    case game::FishStatus::Catched:
        MoveToCatcher(BaseArriveDistance);
        break;
    default:
        break;
    }
}

void BaseFishModel::MoveToTarget() {
    engine::Transform& own = transform();
    const engine::Vector3 position = own.Position();
    // The distance to the target is the length the heading is normalised by: worked out once.
    engine::Vector3 toTarget = _currentTargetVector - position;
    float distance = glm::length(toTarget);
    if (distance < NewTargetDistance) {
        _currentTargetVector = GetRandomTargetVector();
        toTarget = _currentTargetVector - position;
        distance = glm::length(toTarget);
    }
    // The position just read is the one a translation would read again.
    own.SetPosition(position + NormalizedBy(toTarget, distance) * _currentSpeed);
}

void BaseFishModel::MoveToCatcher(float arriveDistance) {
    if (_submarineTransform == nullptr) return;
    const engine::Vector3 catcher = _submarineTransform->Position();
    transform().Translate(engine::Normalized(catcher - transform().Position()) * _currentSpeed);
    if (engine::Distance(catcher, transform().Position()) < arriveDistance) {
        _fishStatus = game::FishStatus::WaitForSpawn;
        EnableMesh(false);
    }
}

void BaseFishModel::Caught() {
    _fishStatus = game::FishStatus::Catched;
    _currentSpeed = _currentSpeed * ReelSpeedFactor;
    if (_healthbar != nullptr) {
        // The bar shows the experience with the bonus, the same number the catch record credits.
        FishHealthbar* healthbar = _healthbar;
        _healthbar = nullptr;
        healthbar->DeactivateOnCaught(GeneralFishData().Exp);
    }
}

void BaseFishModel::EnableMesh(bool status) {
    if (_meshRenderer != nullptr) _meshRenderer->SetEnabled(status);
    if (_skinnedMeshRenderer != nullptr) _skinnedMeshRenderer->SetEnabled(status);
}

void BaseFishModel::ReleaseHealthbar() {
    if (_healthbar == nullptr) return;
    // Cleared before the call: deactivation raises the pool's handler, which may hand the bar on.
    FishHealthbar* healthbar = _healthbar;
    _healthbar = nullptr;
    healthbar->Deactivate();
}

std::vector<FishCurrencyData> BaseFishModel::GetCurrencyData() const {
    std::vector<FishCurrencyData> result;
    if (_fishData == nullptr) return result;
    result.reserve(_fishData->CurrencyData.size());
    for (const FishCurrencyData& entry : _fishData->CurrencyData) {
        if (entry.CurrencyType == CurrencyEnum::Soft) {
            result.push_back({entry.CurrencyType, WithBonus(entry.Value, _extraCashPercent)});
        } else {
            result.push_back(entry);
        }
    }
    return result;
}

game::GeneralFishData BaseFishModel::GeneralFishData() const {
    game::GeneralFishData record;
    if (_fishData == nullptr) return record;
    record.FishType = _fishData->Type;
    record.Exp = WithBonus(_fishData->Exp, _extraExpPercent);
    record.Weight = _fishData->Weight;
    record.FishCurrencyDatas = GetCurrencyData();
    return record;
}

std::vector<FishCurrencyData> BaseFishModel::GetCurrencyForBotData() const {
    std::vector<FishCurrencyData> result;
    if (_fishData == nullptr) return result;
    for (const FishCurrencyData& entry : _fishData->CurrencyData) {
        if (entry.CurrencyType == CurrencyEnum::Soft) {
            result.push_back(entry);
            break;
        }
    }
    return result;
}

void BaseFishModel::OnStatsUpdated(const PlayerStatsData& data) {
    const int32_t boatLevel = data.BoatLevel();
    _extraCashPercent =
        UpgradesCalculator::GetExtraCurrencyIncome(data.ModifierLevel(ModifiersEnum::Extra_Currency_Income), boatLevel)
            .value +
        UpgradesCalculator::GetBonusResourcesIncome(data.ModifierLevel(ModifiersEnum::Bonus_Resources_Income)).value;
    _slowDownPercent =
        UpgradesCalculator::GetExtraSlowdownEnemy(data.ModifierLevel(ModifiersEnum::Extra_Slowdown_Enemy), boatLevel)
            .value;
    _extraExpPercent =
        UpgradesCalculator::GetExtraExpIncome(data.ModifierLevel(ModifiersEnum::Extra_Exp_Income), boatLevel).value +
        UpgradesCalculator::GetBonusExpIncome(data.ModifierLevel(ModifiersEnum::Bonus_Exp_Income)).value;
}

engine::Routine BaseFishModel::CatchingCorouting(float catchingSpeed) {
    // The first step runs inside StartCatching; every later one at the end of a rendered frame,
    // so the drain is per frame, not per second.
    if (_currentHealth > 0.0f) {
        co_await engine::WaitForEndOfFrame{};
        for (;;) {
            _currentHealth = _currentHealth + catchingSpeed / DrainDivisor;
            if (_healthbar != nullptr) _healthbar->UpdateValue(_currentHealth, _fishData->Health);
            if (!(_currentHealth > 0.0f)) break;
            co_await engine::WaitForEndOfFrame{};
        }
    }
    Caught();
    CatchingEnd.Invoke(*this);
}

} // namespace game
