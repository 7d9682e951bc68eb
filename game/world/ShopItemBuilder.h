#pragma once

#include "game/enums/ModifiersEnum.h"
#include "game/ui/HealthBarCurrencyTexts.h"
#include "game/world/Widgets.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
} // namespace engine

namespace game {

class BaseShopItemModel;

/// The widgets of one shop item: a row with the description and level on the left and the buy
/// button, showing the price, on the right; the block panel covers the row while it is blocked.
struct ShopItemParts {
    engine::GameObject* root = nullptr; ///< the row; the item component goes here
    engine::Text* descriptionText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* costText = nullptr;
    engine::Button* purchaseButton = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::GameObject* blockPanel = nullptr;
    engine::GameObject* extraPrices = nullptr;       ///< the area of the extra-price slots, if any
    std::vector<HealthBarCurrencyTexts> extraSlots; ///< along the row's bottom, hidden at first
};

/// Height of an item row, canvas units.
inline constexpr float ShopItemHeight = 190.0f;

/// An item row of `placement` under `parent`; `priceSprite` is the icon beside the price. With
/// `extraPriceSlots` above 0 the row also gets that many currency slots for extra prices.
ShopItemParts BuildShopItemWidgets(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                   const widgets::Placement& placement, const std::string& priceSprite,
                                   int extraPriceSlots = 0);

/// Hands the widgets to `item`, which sells `type` under the name `description`.
void WireShopItem(BaseShopItemModel& item, const ShopItemParts& parts, ModifiersEnum type,
                  const std::string& description);

/// The placement of row `index` of a column of rows starting `top` units below the parent's top.
widgets::Placement ShopRow(int index, float top, float width);

} // namespace game
