#include "game/world/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/LevelWallController.h"
#include "game/controllers/SubmarineController.h"
#include "game/managers/StatsManager.h"
#include "game/models/BaseFishModel.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/MainShopUIController.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace game {
namespace {

// The finger stops just inside the stick's ring.
constexpr float StickReach = 0.98f;
// Within this distance of its goal the finger eases off, so the submarine does not overshoot.
constexpr float SlowDownUnits = 8.0f;
constexpr float MinimumThrottle = 0.3f;
// How many fish ahead the search asks the memory for the next ones.
constexpr size_t FishAhead = 16;
// How much more a fish is worth while it carries a currency an upgrade lacks.
constexpr float WantedFactor = 3.0f;
// How often the lacking currencies are looked up again.
constexpr float WantedSeconds = 1.0f;

float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

// True when the straight way from `from` to `to`, seen from above, crosses `box` (slab test).
bool CrossesFromAbove(engine::Vector3 from, engine::Vector3 to, const engine::Bounds& box) {
    float enter = 0.0f;
    float leave = 1.0f;
    const float starts[2] = {from.x, from.z};
    const float ends[2] = {to.x, to.z};
    const float lows[2] = {box.min.x, box.min.z};
    const float highs[2] = {box.max.x, box.max.z};
    for (int axis = 0; axis < 2; ++axis) {
        const float delta = ends[axis] - starts[axis];
        if (std::abs(delta) < 1e-6f) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return false;
            continue;
        }
        float t0 = (lows[axis] - starts[axis]) / delta;
        float t1 = (highs[axis] - starts[axis]) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

} // namespace

void AutoPlayer::Awake() {
    if (_world == nullptr || _world->cargo == nullptr) return;
    _cargoToken =
        _world->cargo->CargoUpdatedAction.Add([this](const auto&, int32_t capacity) { OnCargoUpdated(capacity); });
    if (_spending) _world->cargo->SelfDeliveredAction.Add(this, &AutoPlayer::OnDelivered);
}

void AutoPlayer::Start() {
    if (_world == nullptr) return;
    for (const LevelWallController* wall : _world->walls) {
        if (const auto* box = wall->gameObject().GetComponentInChildren<engine::BoxCollider>(); box != nullptr)
            _wallBlocks.push_back({wall, box->WorldBounds()});
    }
}

void AutoPlayer::OnDestroy() {
    if (_world == nullptr || _world->cargo == nullptr) return;
    if (_cargoToken) _world->cargo->CargoUpdatedAction.Remove(_cargoToken);
    _world->cargo->SelfDeliveredAction.Remove(this, &AutoPlayer::OnDelivered);
}

void AutoPlayer::OnDelivered() {
    _shopper.OnDelivered();
}

void AutoPlayer::OnCargoUpdated(int32_t capacity) {
    _capacity = capacity;
}

const BaseFishModel* AutoPlayer::BestCatchableFish(int32_t room) const {
    const engine::Vector3 here = _world->submarine->transform().Position();
    // A player heads for the fish worth most for the time it takes: the swim there at top speed
    // and the drain at the catching speed of the moment (a frame drains speed / 48.15 health).
    const float topSpeed =
        std::max(_world->submarineController != nullptr
                     ? _world->submarineController->CurrentSpeed() * time().fixedDeltaTime
                     : 0.0f,
                 1.0f);
    const float drainPerSecond =
        std::max(_world->fisher->CurrentFishingSpeed(), 1.0f) / 48.15f / std::max(time().deltaTime, 1e-3f);
    const BaseFishModel* best = nullptr;
    float bestScore = 0.0f;
    const std::vector<BaseFishModel*>& fishes = _world->fish;
    for (size_t i = 0; i < fishes.size(); ++i) {
        // Asked for ahead: a big sea's fish lie far apart in memory.
        if (i + FishAhead < fishes.size()) __builtin_prefetch(fishes[i + FishAhead]);
        if (i + FishAhead / 2 < fishes.size()) __builtin_prefetch(&fishes[i + FishAhead / 2]->gameObject());
        const BaseFishModel* fish = fishes[i];
        const FishAreaSO* data = fish->FishData();
        if (fish->FishStatus() != FishStatus::Free || data == nullptr || data->Weight > room) continue;
        float worth = static_cast<float>(data->Exp);
        bool wanted = false;
        for (const FishCurrencyData& reward : data->CurrencyData) {
            worth += reward.CurrencyType == CurrencyEnum::Soft ? static_cast<float>(reward.Value) : 0.0f;
            wanted = wanted || (reward.Value > 0 && _wanted[static_cast<size_t>(reward.CurrencyType)]);
        }
        // A fish that brings what an upgrade still lacks is what a player goes out for.
        if (wanted) worth *= WantedFactor;
        const float seconds =
            HorizontalDistance(here, fish->transform().Position()) / topSpeed + data->Health / drainPerSecond + 1.0f;
        const float score = std::max(worth, 1.0f) / seconds;
        // The wall test only for a fish that would be the best so far: the same choice, found cheaply.
        if (!(score > bestScore) || BehindClosedWall(fish->transform().Position())) continue;
        bestScore = score;
        best = fish;
    }
    return best;
}

void AutoPlayer::FindWantedCurrencies() {
    _wanted.fill(false);
    if (_world->stats == nullptr) return;
    const PlayerStatsData& data = _world->stats->GetStatsData();
    // An upgrade whose Soft is there but another of its prices is not: that currency is wanted.
    const auto want = [&](std::span<const PricePair> prices) {
        bool soft = true;
        for (const PricePair& price : prices)
            soft = soft && (price.currency != CurrencyEnum::Soft || data.CurrencyAmount(price.currency) >= price.amount);
        if (!soft) return;
        for (const PricePair& price : prices) {
            if (data.CurrencyAmount(price.currency) < price.amount) _wanted[static_cast<size_t>(price.currency)] = true;
        }
    };
    for (const BaseShopUIController* shop :
         {static_cast<const BaseShopUIController*>(_world->spending.mainShop),
          static_cast<const BaseShopUIController*>(_world->spending.blackMarket)}) {
        if (shop == nullptr) continue;
        for (const BaseShopItemModel* item : shop->ShopModels()) {
            if (item != nullptr && item->IsActiveAndEnabled()) want(item->Prices());
        }
    }
    if (const BlackMarketUIController* market = _world->spending.blackMarket; market != nullptr && market->AreCapsReached() && market->HasNextBoat())
        want(std::array<PricePair, 2>{{{CurrencyEnum::Soft, market->BoatSoftPrice()},
                                       {CurrencyEnum::Secondary_Big, market->BoatSecondaryPrice()}}});
}

bool AutoPlayer::BehindClosedWall(engine::Vector3 point) const {
    const engine::Vector3 here = _world->submarine->transform().Position();
    for (const WallBlock& block : _wallBlocks) {
        if (!block.wall->IsOpened() && CrossesFromAbove(here, point, block.box)) return true;
    }
    return false;
}

engine::Vector2 AutoPlayer::SteerTo(engine::Vector3 target) const {
    const engine::Vector3 here = _world->submarine->transform().Position();
    const engine::Vector2 offset(target.x - here.x, target.z - here.z);
    const float distance = glm::length(offset);
    if (distance < 0.5f) return engine::Vector2(0.0f);
    const float throttle = std::clamp(distance / SlowDownUnits, MinimumThrottle, 1.0f);
    return offset / distance * throttle;
}

void AutoPlayer::LateUpdate() {
    if (_world == nullptr || _world->submarine == nullptr || _world->joystick == nullptr) return;
    // A player lifts the thumb off the stick while an advert plays.
    if (_rewards.IsWatching()) {
        _finger.Move(*_world->joystick, engine::Vector2(0.0f));
        return;
    }
    if (_spending) _shopper.Watch(time().deltaTime);
    if (_spending && _shopper.IsBusy()) {
        // The finger first, so that a tap the shopper makes this frame is what the screen gets.
        if (const std::optional<engine::Vector3> station = _shopper.Destination()) {
            _target = *station;
            _finger.Move(*_world->joystick, SteerTo(_target) * StickReach);
        } else {
            // A player lifts the thumb off the stick to tap a screen.
            _finger.Move(*_world->joystick, engine::Vector2(0.0f));
        }
        _shopper.Update();
        if (_shopper.IsBusy()) return;
    }
    if (_rewards.IsBusy()) {
        _finger.Move(*_world->joystick, engine::Vector2(0.0f));
        _rewards.Update();
        return;
    }
    const int32_t load = _world->cargo->GetCurrentCargo();
    const int32_t room = _capacity - load;
    _secondsSinceWanted += time().deltaTime;
    if (_secondsSinceWanted >= WantedSeconds) {
        _secondsSinceWanted = 0.0f;
        FindWantedCurrencies();
    }
    const BaseFishModel* prey = BestCatchableFish(room);

    if (load == 0) _returning = false;
    if (load > 0 && (room <= 0 || prey == nullptr)) _returning = true;

    if (_returning) {
        _target = _world->stationPosition;
    } else if (!_world->fisher->ActiveClaws().empty()) {
        // Stay with the fish being caught: leaving the catching radius would break the catch off.
        _target = _world->fisher->ActiveClaws().front().first->transform().Position();
    } else if (prey != nullptr) {
        _target = prey->transform().Position();
    } else {
        _target = _world->submarine->transform().Position();
    }
    const bool holding = !_returning && !_world->fisher->ActiveClaws().empty() &&
                         HorizontalDistance(_target, _world->submarine->transform().Position()) < SlowDownUnits * 0.5f;
    _finger.Move(*_world->joystick, holding ? engine::Vector2(0.0f) : SteerTo(_target) * StickReach);
}

} // namespace game
