#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class BlackMarketUIController;

/// The black market's station in the sea: the player's submarine arriving opens the black-market
/// screen and plays the station's "Enter" animation; leaving plays "Exit" (the screen stays open).
class UpgradeStationController : public engine::Component {
public:
    UpgradeStationController();

    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    void SetBlackMarket(BlackMarketUIController* blackMarket) { _blackMarket = blackMarket; }

    /// Animator trigger ids of "Enter" and "Exit".
    const int32_t EnterTrigger;
    const int32_t ExitTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Animator* _animator = nullptr;
    BlackMarketUIController* _blackMarket = nullptr;
};

} // namespace game
