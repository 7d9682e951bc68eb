#pragma once

#include "game/enums/ModifiersEnum.h"
#include "game/ui/HealthBarCurrencyTexts.h"
#include "game/world/ContentRecords.h"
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
class IncomeRateTracker;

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
    engine::Text* estimateText = nullptr; ///< how long the income needs, while blocked
    engine::GameObject* extraPrices = nullptr;       ///< the area of the extra-price slots, if any
    std::vector<HealthBarCurrencyTexts> extraSlots; ///< along the row's bottom, hidden at first
};

/// What one item sells and the name it shows.
struct ShopItemEntry {
    ModifiersEnum type;
    const char* description;
};

/// The picture of a currency's icon in the content, or none.
std::string CurrencySprite(const GameContent& content, CurrencyEnum type);

/// Sizes of an item's parts, canvas units.
struct ShopItemStyle {
    float height = 190.0f;
    float buttonWidth = 270.0f;
    float buttonHeight = 120.0f;
    float descriptionFont = 38.0f;
    float levelFont = 32.0f;
    float priceFont = 44.0f;
    bool narrow = false; ///< the description spans the item, the level and the button share the bottom
};
/// A wide row of a one-column list.
inline constexpr ShopItemStyle RowStyle{};
/// A wide row of a long list, a little lower.
inline constexpr ShopItemStyle CompactRowStyle{172.0f, 260.0f, 108.0f, 36.0f, 30.0f, 42.0f, false};
/// A cell of a two-column grid.
inline constexpr ShopItemStyle CellStyle{150.0f, 190.0f, 76.0f, 30.0f, 28.0f, 34.0f, true};

/// An item of `placement` under `parent`, laid out by `style`; `priceSprite` is the icon beside the
/// price. With `extraPriceSlots` above 0 it also gets that many currency slots for extra prices.
ShopItemParts BuildShopItemWidgets(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                   const widgets::Placement& placement, const std::string& priceSprite,
                                   const ShopItemStyle& style = RowStyle, int extraPriceSlots = 0);

/// Hands the widgets to `item`, which sells `type` under the name `description`; `income` (may be
/// null) gives the estimate of a blocked item.
void WireShopItem(BaseShopItemModel& item, const ShopItemParts& parts, ModifiersEnum type,
                  const std::string& description, const IncomeRateTracker* income);

/// The placement of item `index` of a grid of `columns` items of `width` and the style's height,
/// filled row by row from `top` units below the parent's top, centred across it.
widgets::Placement ShopGridPlace(int index, int columns, float top, float width, const ShopItemStyle& style);
/// The height a grid of `count` items in `columns` takes.
float ShopGridHeight(int count, int columns, const ShopItemStyle& style);

} // namespace game
