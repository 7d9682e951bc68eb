/*
 * Turns a screen's name into the action that opens it. OpenScreen tries the names in turn; a
 * matching name whose extra condition fails drops through to the final false. The reward and the
 * advert ask IsScreenReady first, which also covers their null pointers.
 */
#include "game/world/ScreenOpener.h"

#include "engine/ui/Button.h"
#include "game/controllers/FarmController.h"
#include "game/managers/AdsManager.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/FarmUIController.h"
#include "game/ui/MainUIController.h"
#include "game/ui/RewardUIController.h"
#include "game/ui/SettingsUIController.h"

namespace game {

// The list is built on the first call and shared after that. A name added here also needs its own
// branch in OpenScreen, as nothing links the two.
const std::vector<std::string>& OpenableScreenNames() {
    static const std::vector<std::string> names{"shop",   "boats",  "black-market", "farm",
                                                "exchange", "reward", "advert",       "settings"};
    return names;
}

// The main UI and the boats shop must exist before their names are used; the black market, farms
// and settings may be absent, which gives false.
bool OpenScreen(const World& world, std::string_view name) {
    const SpendingWorld& spending = world.spending;
    if (name == "shop") return spending.mainUI->UpgradesShopButton()->Click();
    if (name == "boats") {
        spending.boatsShop->ActivateShop();
        return true;
    }
    if (name == "black-market" && spending.blackMarket != nullptr) {
        spending.blackMarket->ActivateShop();
        return true;
    }
    if (name == "farm" && !spending.farms.empty()) {
        // Opens the first farm only. Panels pair with farms by position, so the first panel must
        // belong to the first farm.
        const FarmController& farm = *spending.farms.front();
        spending.farmPanels.front()->ActivatePanel(farm.CurrentSoftCount(), farm.MaxCapacity());
        return true;
    }
    if (name == "exchange") return spending.mainUI->CurrencyShopButton()->Click();
    if (name == "reward") {
        if (!IsScreenReady(world, name)) return false;
        return world.rewardOffer->EnterToRewardButton()->Click();
    }
    if (name == "advert") {
        if (!IsScreenReady(world, name)) return false;
        world.ads->ShowReward();
        return true;
    }
    if (name == "settings" && world.settingsUI != nullptr) {
        world.settingsUI->Open();
        return true;
    }
    return false;
}

bool IsScreenReady(const World& world, std::string_view name) {
    if (name == "reward") return world.rewardOffer != nullptr && world.rewardOffer->IsOfferShown();
    // Any name other than "advert" ends at the first test: "shop" gives true without touching
    // world.ads, and so does an unknown name, which OpenScreen still refuses.
    return name != "advert" || (world.ads != nullptr && world.ads->IsRewardedAdReady());
}

} // namespace game
