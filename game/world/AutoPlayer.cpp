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
// How often the lacking currencies are looked up again.
constexpr float WantedSeconds = 1.0f;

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
            _walls.Add(wall, box->WorldBounds());
    }
    _prey.SetFish(_world->fish);
}

void AutoPlayer::OnDestroy() {
    // While every fish still stands: they go with the scene, in no order.
    _prey.Forget();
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

const BaseFishModel* AutoPlayer::BestCatchableFish(int32_t room) {
    const engine::Vector3 here = _world->submarine->transform().Position();
    // The swim at top speed and the drain at the catching speed of the moment (a frame drains speed / 48.15
    // health).
    const float topSpeed =
        std::max(_world->submarineController != nullptr
                     ? _world->submarineController->CurrentSpeed() * time().fixedDeltaTime
                     : 0.0f,
                 1.0f);
    const float drainPerSecond =
        std::max(_world->fisher->CurrentFishingSpeed(), 1.0f) / 48.15f / std::max(time().deltaTime, 1e-3f);
    _walls.LookFrom(here);
    return _prey.Choose({here, room, topSpeed, drainPerSecond}, _walls);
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
        _prey.SetWanted(_wanted);
    }
    // Homeward with cargo aboard nothing the choice could find changes the way: it is not made.
    const bool homeward = load > 0 && (_returning || room <= 0);
    const BaseFishModel* prey = homeward ? nullptr : BestCatchableFish(room);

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
