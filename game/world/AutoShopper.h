#pragma once

#include "engine/core/Math.h"
#include "game/world/ButtonFinger.h"
#include "game/world/World.h"

#include <cstdint>
#include <optional>

namespace engine {
class Button;
}

namespace game {

class BaseShopItemModel;
class BaseShopUIController;

/// How the autoplayer spends, through taps on the screens' buttons as a player would: after each
/// delivery (and, while runner boats do the delivering, every half minute when something is
/// affordable) it opens the upgrade shop from the HUD, buys what it can afford, cheapest first, and
/// closes it; then, when something there is affordable, it swims to the black market and buys
/// there too (extra upgrades, then the boat once every cap is reached), or else to the catcher-boat
/// station for its boats shop. Once the boat upgrade waits only for Soft, the upgrade shop spends
/// only what leaves its price.
class AutoShopper {
public:
    void SetWorld(const World* world) { _world = world; }

    /// A delivery was made: a round of shopping is due.
    void OnDelivered() {
        _shopDue = true;
        _secondsSinceRound = 0.0f;
    }
    /// Call every frame with its game time: now and then a round is due without a delivery.
    void Watch(float dtSeconds);
    /// True while it shops: it swims to a station or works a screen (one it opened, or one that
    /// opened as the submarine passed its station), and does not fish meanwhile.
    bool IsBusy() const { return _stage != Stage::Idle || _shopDue || !_errandsDone || OpenScreen() != nullptr; }
    /// Where to swim to now, while on the way to a station; nothing otherwise.
    std::optional<engine::Vector3> Destination() const;
    /// Advances the round and taps (at most once) for this frame; call once a frame, after the
    /// frame's updates.
    void Update();

private:
    enum class Stage { Idle, Travelling, Opening, Buying, Closing };

    /// One screen of a round: opened by a HUD button, or by arriving at its station.
    struct Stop {
        BaseShopUIController* shop = nullptr;
        const engine::Button* opener = nullptr;
        engine::Vector3 place{0.0f};
    };

    /// A screen of the world that is open, or null.
    BaseShopUIController* OpenScreen() const;
    /// The next stop worth the trip after the upgrade shop, if any.
    std::optional<Stop> NextErrand() const;
    /// The button to press next on the open screen (cheapest affordable item, the boat upgrade),
    /// or null when nothing more can be bought there.
    const engine::Button* NextPurchase() const;
    /// True when `item` is shown, below its cap and every price of it is within the balances.
    bool IsAffordable(const BaseShopItemModel& item) const;
    bool IsBoatAffordable() const;
    /// True when the boat upgrade waits only for Soft: then the upgrade shop keeps enough of it.
    bool IsSavingForTheBoat() const;
    void Enter(Stage stage);
    void Tap(const engine::Button* button);

    const World* _world = nullptr;
    ButtonFinger _finger;
    Stage _stage = Stage::Idle;
    Stop _stop;
    bool _shopDue = false;
    bool _errandsDone = true; ///< the errands of this round have been looked at
    int32_t _framesInStage = 0;
    int32_t _purchases = 0; ///< taps on buy buttons at the current stop
    float _secondsSinceRound = 0.0f;
};

} // namespace game
