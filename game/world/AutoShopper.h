#pragma once

#include "engine/core/Math.h"
#include "game/world/ButtonFinger.h"
#include "game/world/SpendingChoice.h"
#include "game/world/World.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class BaseShopItemModel;
class BaseShopUIController;
class CurrencyShopUIController;
class FarmUIController;

/// How the autoplayer spends, through taps on the screens' buttons as a player would: after each
/// delivery (and, while runner boats do the delivering, every half minute when something is
/// affordable) it opens the upgrade shop from the HUD, buys what it can afford, cheapest first, and
/// closes it; with Hard to spend it opens the exchange shop and buys bonus levels, then Secondary_Big;
/// then, at most every two minutes, it swims to one place worth the trip: the black market (extra upgrades, then
/// the boat once every cap is reached), the catcher-boat station's shop, or a farm that is half
/// full (or produces nothing yet and can be started); at a farm it collects first. A screen that opened as the submarine
/// passed its place is worked the same way. Once the boat upgrade waits only for Soft, the upgrade
/// shop spends only what leaves its price. What it buys, and whether it saves, follows its
/// strategy (SpendingChoice); idle play leaves the boat and the black market alone.
class AutoShopper {
public:
    void SetWorld(const World* world) { _world = world; }
    void SetStrategy(SpendingStrategy strategy) { _strategy = strategy; }

    /// A delivery was made: a round of shopping is due.
    void OnDelivered() {
        _shopDue = true;
        _secondsSinceRound = 0.0f;
    }
    /// Call every frame with its game time: now and then a round is due without a delivery.
    void Watch(float dtSeconds);
    /// True while it shops: it swims to a place or works a screen, and does not fish meanwhile.
    bool IsBusy() const;
    /// Where to swim to now, while on the way to a place; nothing otherwise.
    std::optional<engine::Vector3> Destination() const;
    /// Advances the round and taps (at most once) for this frame; call once a frame, after the
    /// frame's updates.
    void Update();

private:
    enum class Stage { Idle, Travelling, Opening, Buying, Closing };

    /// One screen of a round: a shop, a farm's panel or the exchange shop, opened by a HUD button
    /// or by arriving at its place.
    struct Stop {
        BaseShopUIController* shop = nullptr;
        FarmUIController* farm = nullptr;
        const engine::Button* opener = nullptr;
        engine::Vector3 place{0.0f};
        CurrencyShopUIController* exchange = nullptr;
    };

    static bool IsOpen(const Stop& stop);
    static const engine::Button* CloseButtonOf(const Stop& stop);
    static const engine::Button* CollectButtonOf(const Stop& stop);
    static std::vector<const BaseShopItemModel*> ItemsOf(const Stop& stop);
    /// The screens of the world that are open.
    std::vector<Stop> OpenStops() const;
    /// A screen of the world that is open, if any.
    std::optional<Stop> OpenStop() const;
    /// The open screen whose close button a tap reaches (the one on top), if any.
    std::optional<Stop> TopStop() const;
    /// The next place worth the trip after the upgrade shop, if any.
    std::optional<Stop> NextErrand() const;
    /// The button to press next on the open screen (collect, the cheapest affordable item, the
    /// boat upgrade), or null when nothing more is to be done there.
    const engine::Button* NextPress() const;
    /// True when `item` is shown and below its cap.
    bool IsAvailable(const BaseShopItemModel& item) const;
    /// True when every price of `item` is within the balances.
    bool CanPay(const BaseShopItemModel& item) const;
    bool IsAffordable(const BaseShopItemModel& item) const { return IsAvailable(item) && CanPay(item); }
    /// The item of `stop` the strategy would buy now, or null.
    const BaseShopItemModel* ChooseAt(const Stop& stop) const;
    /// Soft earned since the last call counts towards the income rate; call every frame.
    void MeasureIncome(float dtSeconds);
    bool IsBoatAffordable() const;
    /// The exchange offer to press next: a bonus level, else the largest Secondary_Big offer, as
    /// Hard allows; null when Hard buys nothing there.
    const engine::Button* NextExchange() const;
    /// Idle play leaves the boat alone.
    bool BuysTheBoat() const { return _strategy == SpendingStrategy::Cheapest || _strategy == SpendingStrategy::Payback; }
    /// True when the boat upgrade waits only for Soft: then the upgrade shop keeps enough of it.
    bool IsSavingForTheBoat() const;
    void Enter(Stage stage);
    void Tap(const engine::Button* button);

    const World* _world = nullptr;
    ButtonFinger _finger;
    Stage _stage = Stage::Idle;
    Stop _stop;
    bool _shopDue = false;
    bool _exchangeDone = true; ///< the exchange shop of this round has been looked at
    bool _errandsDone = true;  ///< the errands of this round have been looked at
    bool _collected = false;  ///< the farm of this stop has been collected
    int32_t _framesInStage = 0;
    int32_t _purchases = 0; ///< taps on buy buttons at the current stop
    float _secondsSinceRound = 0.0f;
    float _secondsSinceErrand = 0.0f;
    SpendingStrategy _strategy = SpendingStrategy::Cheapest;
    IncomeRate _income;
    uint64_t _lastSoft = 0;
    double _earnedThisMinute = 0.0;
    float _secondsThisMinute = 0.0f;
    mutable std::vector<SpendingOffer> _offers; ///< reused by ChooseAt
};

} // namespace game
