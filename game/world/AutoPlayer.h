#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/world/AutoRewards.h"
#include "game/world/AutoShopper.h"
#include "game/world/ClosedWalls.h"
#include "game/world/JoystickFinger.h"
#include "game/world/PreyChooser.h"
#include "game/world/World.h"

#include <cstdint>

namespace game {

/// Plays the world as a player would, through a finger on the on-screen joystick: it steers to the
/// fish the hold can take (not behind a closed wall) worth most for the time it takes, stays with a fish while a claw holds it, and goes back to
/// the station to deliver when the hold is full (or nothing left fits). Used by `deephaul sim`, the screenshot and
/// whole-world tests. Decides in LateUpdate; the input reaches the joystick at the start of the next frame.
/// With spending on (the default) it also spends what it earns, through taps on the screens (AutoShopper).
/// It takes every rewarded-advert offer and watches adverts with the thumb off the stick (AutoRewards).
class AutoPlayer : public engine::Component {
public:
    void SetWorld(const World* world) {
        _world = world;
        _shopper.SetWorld(world);
        _rewards.SetWorld(world);
    }
    /// Whether it spends; off, it only fishes and delivers. Set before set-up.
    void SetSpending(bool spending) { _spending = spending; }
    /// How it spends (`None`: it only fishes and delivers). Set before set-up.
    void SetStrategy(SpendingStrategy strategy) {
        _spending = strategy != SpendingStrategy::None;
        _shopper.SetStrategy(strategy);
    }

    /// Where it is heading now, and whether it is on its way home.
    engine::Vector3 Target() const { return _target; }
    bool IsReturning() const { return _returning; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnCargoUpdated(int32_t capacity);
    void OnDelivered();
    /// The free fish whose weight fits and no closed wall hides that is worth most (experience
    /// and Soft) for the seconds of reaching and catching it; null when none is.
    const BaseFishModel* BestCatchableFish(int32_t room);
    /// Marks the currencies an upgrade of the upgrade shop or the black market (or the boat) lacks
    /// while its Soft is there.
    void FindWantedCurrencies();
    /// Stick deflection (length up to 1) toward `target`, easing off close to it.
    engine::Vector2 SteerTo(engine::Vector3 target) const;

    const World* _world = nullptr;
    ClosedWalls _walls;
    PreyChooser _prey;
    int32_t _capacity = 0;
    bool _returning = false;
    JoystickFinger _finger;
    engine::Vector3 _target{0.0f};
    engine::EventToken _cargoToken;
    bool _spending = true;
    AutoShopper _shopper;
    PreyChooser::WantedCurrencies _wanted{};
    float _secondsSinceWanted = 0.0f;
    AutoRewards _rewards;
};

} // namespace game
