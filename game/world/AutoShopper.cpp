#include "game/world/AutoShopper.h"

#include "engine/ui/Button.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/MainShopUIController.h"
#include "game/ui/MainUIController.h"

#include <limits>

namespace game {
namespace {

// A screen that does not open within this many frames is given up on.
constexpr int32_t PatienceFrames = 30;

uint64_t TotalPrice(const BaseShopItemModel& item) {
    uint64_t total = 0;
    for (const PricePair& price : item.Prices()) total += price.amount;
    return total;
}

} // namespace

engine::Button* AutoShopper::CheapestAffordable(const BaseShopUIController& shop) {
    engine::Button* cheapest = nullptr;
    uint64_t best = std::numeric_limits<uint64_t>::max();
    for (const BaseShopItemModel* item : shop.ShopModels()) {
        if (item == nullptr || item->IsBlocked() || !item->IsActiveAndEnabled()) continue;
        const uint64_t price = TotalPrice(*item);
        if (price < best) {
            best = price;
            cheapest = item->PurchaseButton();
        }
    }
    return cheapest;
}

void AutoShopper::Tap(const engine::Button* button) {
    if (button != nullptr) _finger.Tap(*button);
}

void AutoShopper::Update() {
    if (_world == nullptr || _world->spending.mainShop == nullptr || _world->spending.mainUI == nullptr) {
        _shopDue = false;
        return;
    }
    const MainShopUIController& shop = *_world->spending.mainShop;
    ++_framesInStage;
    const auto enter = [this](Stage stage) {
        _stage = stage;
        _framesInStage = 0;
    };
    switch (_stage) {
    case Stage::Idle:
        if (!_shopDue) return;
        _shopDue = false;
        Tap(_world->spending.mainUI->UpgradesShopButton());
        enter(Stage::Opening);
        break;
    case Stage::Opening:
        if (shop.IsOpen()) {
            enter(Stage::Buying);
        } else if (_framesInStage > PatienceFrames) {
            enter(Stage::Idle);
        }
        break;
    case Stage::Buying:
        // One purchase a frame: the tap lands at the start of the next frame, and the shop is
        // redrawn with the new prices before the next choice.
        if (engine::Button* buy = CheapestAffordable(shop)) {
            Tap(buy);
        } else {
            Tap(shop.CloseButton());
            enter(Stage::Closing);
        }
        break;
    case Stage::Closing:
        // An open screen would keep the finger off the joystick for good: press close until it shuts.
        if (!shop.IsOpen()) {
            enter(Stage::Idle);
        } else {
            Tap(shop.CloseButton());
        }
        break;
    }
}

} // namespace game
