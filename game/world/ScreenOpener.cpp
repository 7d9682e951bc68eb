#include "game/world/ScreenOpener.h"

#include "engine/ui/Button.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/MainUIController.h"

namespace game {

const std::vector<std::string>& OpenableScreenNames() {
    static const std::vector<std::string> names{"shop", "boats", "black-market"};
    return names;
}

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
    return false;
}

} // namespace game
