#pragma once

#include "game/enums/ModifiersEnum.h"
#include "game/ui/HealthBarCurrencyTexts.h"
#include "game/world/ContentRecords.h"
#include "game/world/ShopScreenBuilder.h"
#include "game/world/Widgets.h"

#include <string>
#include <string_view>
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

/// The widgets of one shop item: a row with the upgrade's symbol and under it or beside it the
/// description and level, and the buy button showing the price; while the item is blocked its
/// block panel dims the row and locks the symbol, the price staying readable on the grey button.
struct ShopItemParts {
    engine::GameObject* root = nullptr; ///< the row; the item component goes here
    engine::Image* symbol = nullptr;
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
    bool narrow = false; ///< the description and the estimate span the item beside the symbol; the level and the button share the bottom
    float symbolSize = 124.0f;
};
/// A wide row of a one-column list.
inline constexpr ShopItemStyle RowStyle{};
/// A wide row of a long list, a little lower.
inline constexpr ShopItemStyle CompactRowStyle{172.0f, 260.0f, 108.0f, 36.0f, 30.0f, 42.0f, false, 112.0f};
/// A cell of a two-column grid.
inline constexpr ShopItemStyle CellStyle{176.0f, 190.0f, 76.0f, 30.0f, 28.0f, 34.0f, true, 72.0f};

/// An item of `placement` under `parent`, laid out by `style`; `symbol` is the picture of what it
/// sells (see art::UpgradeIcon), `priceSprite` the icon beside the price. With `extraPriceSlots`
/// above 0 it also gets that many currency slots for extra prices.
ShopItemParts BuildShopItemWidgets(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                   const widgets::Placement& placement, std::string_view symbol,
                                   const std::string& priceSprite, const ShopItemStyle& style = RowStyle,
                                   int extraPriceSlots = 0);

/// Hands the widgets to `item`, which sells `type` under the name `description`; `income` (may be
/// null) gives the estimate of a blocked item.
void WireShopItem(BaseShopItemModel& item, const ShopItemParts& parts, ModifiersEnum type,
                  const std::string& description, const IncomeRateTracker* income);

/// The placement of item `index` of a grid of `columns` items of `width` and the style's height,
/// filled row by row from `top` units below the parent's top, centred across it.
widgets::Placement ShopGridPlace(int index, int columns, float top, float width, const ShopItemStyle& style);
/// The height a grid of `count` items in `columns` takes.
float ShopGridHeight(int count, int columns, const ShopItemStyle& style);

/// How a screen's items lie in a grid: `columns` across on a screen taller than wide, `wideColumns`
/// on a wide one, from `top` below the panel's top, with `below` more units under the grid.
struct ShopGrid {
    float top = 0.0f;
    float itemWidth = 0.0f;
    ShopItemStyle style = RowStyle;
    int columns = 1;
    int wideColumns = 1;
    float panelWidth = 0.0f; ///< the panel's width on a tall screen; a wide one keeps its side margins
    float below = 0.0f;
};
/// The panel's size for `count` items in `columns` of `grid`.
engine::Vector2 ShopPanelSize(const ShopGrid& grid, int count, int columns);
/// Registers `items` (in order) and the panel with the screen's layout, so that each shape of
/// screen gets its own grid and the panel the size that holds it.
void LayOutShopGrid(const ShopScreen& screen, const std::vector<engine::GameObject*>& items, const ShopGrid& grid);

} // namespace game
