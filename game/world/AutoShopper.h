#pragma once

#include "game/world/ButtonFinger.h"
#include "game/world/World.h"

#include <cstdint>

namespace engine {
class Button;
}

namespace game {

class BaseShopUIController;

/// How the autoplayer spends, through taps on the screens' buttons as a player would: after each
/// delivery it opens the upgrade shop from the HUD, buys what it can afford, cheapest first, and
/// closes the shop.
class AutoShopper {
public:
    void SetWorld(const World* world) { _world = world; }

    /// A delivery was made: a visit to the upgrade shop is due.
    void OnDelivered() { _shopDue = true; }
    /// True while it works a screen: the finger stays off the joystick meanwhile.
    bool IsBusy() const { return _stage != Stage::Idle || _shopDue; }
    /// Taps for this frame (at most one); call once a frame, after the frame's updates.
    void Update();

private:
    enum class Stage { Idle, Opening, Buying, Closing };

    /// The buy button of the shop's cheapest item that is not blocked, or null.
    static engine::Button* CheapestAffordable(const BaseShopUIController& shop);
    void Tap(const engine::Button* button);

    const World* _world = nullptr;
    ButtonFinger _finger;
    Stage _stage = Stage::Idle;
    bool _shopDue = false;
    int32_t _framesInStage = 0;
};

} // namespace game
