/*
 * Builds the widgets of a shop item, connects them to the item's component and works out how items
 * lie in a grid. BuildShopItemWidgets lays out one item in either of two forms, a wide row or a
 * narrow cell, chosen by style.narrow, and returns pointers to its parts. WireShopItem then passes
 * those parts to the component. The grid functions are plain arithmetic on counts and sizes;
 * LayOutShopGrid runs them for both column counts and registers the results with the screen's
 * layout.
 */
#include "game/world/ShopItemBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/ScreenLayoutController.h"
#include "game/world/UiColors.h"

#include <algorithm>

namespace game {
namespace {

using widgets::Placement;

constexpr float ItemGap = 14.0f;
constexpr float Margin = 26.0f;

// The upgrade's symbol on its disc, `size` across, placed by `placement`.
engine::Image& Symbol(engine::Scene& scene, engine::Transform& row, const Placement& placement, std::string_view symbol) {
    engine::Image& disc = widgets::Picture(scene, &row, "Symbol back", placement, colors::IconBack, "circle");
    // The symbol is stretched over the disc and then made smaller by a fifth of its width: on a
    // 124 unit disc it loses 24.8, or 12.4 on each side.
    const float inset = placement.size.x * 0.2f;
    return widgets::Picture(scene, &disc.transform(), "Symbol",
                            {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, engine::Vector2(-inset)},
                            engine::Color::White(), std::string(symbol));
}

// A label kept to one line, drawn smaller where its words would pass its end.
engine::Text& OneLine(engine::Text& label) {
    label.wordWrapping = false;
    label.shrinkToFit = true;
    return label;
}

} // namespace

std::string CurrencySprite(const GameContent& content, CurrencyEnum type) {
    // An unknown currency gives an empty name. The sprite name is returned as a copy, so it does
    // not depend on the content record.
    const CurrencySO* icon = content.FindCurrency(type);
    return icon != nullptr ? icon->CurrencySprite : std::string();
}

// `columns` must be at least 1, as it divides the index. The columns are centred on x = 0: with 2
// columns of width 400, index 3 falls in row 1, column 1, at x = 0.5 * 414 = 207. With CellStyle
// that row starts 176 + 14 = 190 units below `top`.
Placement ShopGridPlace(int index, int columns, float top, float width, const ShopItemStyle& style) {
    const int row = index / columns;
    const int column = index % columns;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * (width + ItemGap);
    const float y = -top - static_cast<float>(row) * (style.height + ItemGap);
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, y}, {width, style.height}};
}

float ShopGridHeight(int count, int columns, const ShopItemStyle& style) {
    // Rounds up so that a part-filled last row counts in full: 5 items in 2 columns take 3 rows,
    // and no items take none. The gap after the last row is included in the height.
    const int rows = (count + columns - 1) / columns;
    return static_cast<float>(rows) * (style.height + ItemGap);
}

engine::Vector2 ShopPanelSize(const ShopGrid& grid, int count, int columns) {
    // n items have n - 1 gaps between them, hence the one gap taken off. With items of 400 and a
    // panel of 900 in 2 columns, the items span 814 and the sides keep 86; 3 columns then need
    // 1228 + 86 = 1314. The max stops fewer columns from making the panel narrower than
    // panelWidth.
    auto across = [&grid](int n) { return static_cast<float>(n) * (grid.itemWidth + ItemGap) - ItemGap; };
    const float sides = grid.panelWidth - across(grid.columns);
    return {std::max(grid.panelWidth, across(columns) + sides), grid.top + ShopGridHeight(count, columns, grid.style) + grid.below};
}

void LayOutShopGrid(const ShopScreen& screen, const std::vector<engine::GameObject*>& items, const ShopGrid& grid) {
    using Place = ScreenLayoutController::Place;
    auto place = [&grid](int index, int columns) {
        const Placement at = ShopGridPlace(index, columns, grid.top, grid.itemWidth, grid.style);
        // Only the anchor and position are passed on; the grid place's pivot and size are not. The
        // panel's places below carry a size too, because it differs between the two shapes of
        // screen.
        return Place{at.anchorMin, at.position};
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        screen.layout->Add(items[i]->GetComponent<engine::RectTransform>(), place(index, grid.columns),
                           place(index, grid.wideColumns));
    }
    const int count = static_cast<int>(items.size());
    screen.layout->Add(screen.panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, ShopPanelSize(grid, count, grid.columns)},
                       {{0.5f, 0.5f}, {0.0f, 0.0f}, ShopPanelSize(grid, count, grid.wideColumns)});
}

ShopItemParts BuildShopItemWidgets(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                   const Placement& placement, std::string_view symbol, const std::string& priceSprite,
                                   const ShopItemStyle& style, int extraPriceSlots) {
    ShopItemParts parts;
    engine::Image& row = widgets::Picture(scene, &parent, name, placement, colors::Row, "panel");
    parts.root = &row.gameObject();
    // The widths below are worked out from this, so `placement` must give the item's real width
    // and not an offset from stretched anchors.
    const float width = placement.size.x;
    const float size = style.symbolSize;
    // A wide row has its symbol in the middle of its left end, a narrow item at its top left.
    const float symbolX = Margin * (style.narrow ? 0.4f : 0.6f);
    const Placement symbolPlace = style.narrow ? Placement::At({0.0f, 1.0f}, {symbolX, -10.0f}, engine::Vector2(size))
                                               : Placement::At({0.0f, 0.5f}, {symbolX, 0.0f}, engine::Vector2(size));
    parts.symbol = &Symbol(scene, row.transform(), symbolPlace, symbol);
    // Everything beside the symbol starts here. For a RowStyle row 880 wide that is 15.6 + 124 +
    // 18 = 157.6, which leaves 880 - 157.6 - 270 - 52 = 400.4 units before the button.
    const float textLeft = symbolX + size + (style.narrow ? 10.0f : 18.0f);
    const float besideButton = width - textLeft - style.buttonWidth - 2.0f * Margin;
    const float descriptionHeight = style.descriptionFont * 1.5f;
    const float levelHeight = style.levelFont * 1.4f;
    parts.descriptionText = &OneLine(widgets::Label(
        scene, &row.transform(), "Description",
        {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {textLeft, style.narrow ? -10.0f : -14.0f},
         {style.narrow ? width - textLeft - Margin * 0.5f : besideButton, descriptionHeight}},
        "", style.descriptionFont, engine::Color::White(), engine::TextAlignment::Left));
    // A wide row puts the level under the description, a narrow item at its bottom left.
    const float levelWidth = width - style.buttonWidth - 2.0f * Margin;
    // The narrow form shares the bottom edge with the button, so its width leaves out the button
    // and two margins. The wide form stays in the column between symbol and button.
    const Placement level = style.narrow ? Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {Margin * 0.5f, 14.0f},
                                                     {levelWidth, levelHeight}}
                                         : Placement{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                                                     {textLeft, -18.0f - descriptionHeight}, {besideButton, levelHeight}};
    parts.levelText = &OneLine(widgets::Label(scene, &row.transform(), "Level", level, "", style.levelFont, colors::Note,
                                              engine::TextAlignment::Left));
    // The block panel dims what lies under it and locks the symbol; it lets presses through, so a
    // press on a blocked item still asks (and is refused). The button, the estimate and the extra
    // prices come after it, so the prices stay readable while it shows.
    engine::Image& block = widgets::Picture(scene, &row.transform(), "Block panel", Placement::Fill(), colors::Cover, "panel");
    parts.blockPanel = &block.gameObject();
    const float lockSize = size * 0.5f;
    // At the symbol's lower left, clear of the badges some symbols carry on their right.
    const float lockX = std::max(symbolX - lockSize * 0.25f, 2.0f);
    // The anchor differs by form, so the heights do too: a narrow item measures from its top edge,
    // a wide row from its middle. In the wide row the lock's lower edge lines up with the
    // symbol's.
    const engine::Vector2 lockAt = style.narrow ? engine::Vector2(lockX, -10.0f - size + lockSize * 0.9f)
                                                : engine::Vector2(lockX, -size * 0.5f + lockSize * 0.5f);
    // Being a child of the block panel, the lock shows and hides with it.
    engine::Image& lockDisc = widgets::Picture(
        scene, &block.transform(), "Lock", Placement::At({0.0f, style.narrow ? 1.0f : 0.5f}, lockAt, engine::Vector2(lockSize)),
        colors::Header, "circle");
    widgets::Picture(scene, &lockDisc.transform(), "Lock symbol",
                     {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, engine::Vector2(-lockSize * 0.3f)},
                     engine::Color::White(), "icon_lock");

    // The wide button is raised 10 units above the middle to make room for the estimate. In
    // RowStyle its lower edge is 45 units above the row's bottom, and the estimate's top is at
    // 39.44.
    const Placement button = style.narrow ? Placement{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-Margin * 0.6f, 12.0f},
                                                      {style.buttonWidth, style.buttonHeight}}
                                          : Placement{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-Margin, 10.0f},
                                                      {style.buttonWidth, style.buttonHeight}};
    const widgets::ButtonParts buy = widgets::PressButton(scene, &row.transform(), "Buy", button, colors::Buy, "",
                                                          style.priceFont);
    // The price sits right of the currency icon inside the button.
    const float icon = style.buttonHeight * 0.5f;
    // With a 120 unit high button the icon is 60, so the label's box is 84 narrower than the
    // button and moved 36 to the right. On a 270 wide button it ends 6 units before the right
    // edge.
    buy.label->gameObject().GetComponent<engine::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                                                        {icon * 0.6f, 0.0f}, {-icon * 1.4f, 0.0f});
    widgets::Picture(scene, &buy.face->transform(), "Price icon",
                     Placement::At({0.0f, 0.5f}, {icon * 0.55f, 0.0f}, {icon, icon}), engine::Color::White(),
                     priceSprite);
    parts.costText = buy.label;
    parts.purchaseButton = buy.button;
    parts.buttonImage = buy.face;
    // Under the button in a row; in a narrow item under its description, clear of the symbol and its lock.
    const float estimateFont = style.levelFont * 0.9f;
    // In a narrow item this must fit between description and button. With CellStyle the estimate
    // ends 10 + 45 + 32.76 = 87.76 units below the top, and the button begins at 176 - 12 - 76 =
    // 88. Larger fonts or a taller button would make them overlap.
    const float estimateHeight = estimateFont * 1.3f;
    const Placement estimate =
        style.narrow ? Placement{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {textLeft, -10.0f - descriptionHeight},
                                 {width - textLeft - Margin * 0.5f, estimateHeight}}
                     : Placement{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-Margin, 2.0f}, {style.buttonWidth, estimateHeight}};
    parts.estimateText =
        &OneLine(widgets::Label(scene, &row.transform(), "Estimate", estimate, "", estimateFont, colors::Title,
                                style.narrow ? engine::TextAlignment::Left : engine::TextAlignment::Center));
    // With no slots asked for, parts.extraPrices stays null and extraSlots empty, so test before
    // using them.
    if (extraPriceSlots > 0) {
        engine::RectTransform& area =
            widgets::Rect(scene, &row.transform(), "Extra prices",
                          {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {textLeft, 10.0f}, {besideButton, 50.0f}});
        for (int i = 0; i < extraPriceSlots; ++i) {
            const float x = static_cast<float>(i) * 160.0f;
            parts.extraSlots.push_back(widgets::CurrencyRow(
                scene, &area.transform(), "Slot " + std::to_string(i + 1),
                {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {150.0f, 50.0f}}, 42.0f, 32.0f));
            // Each slot is switched off as well as the whole area, so showing a price takes
            // turning on both the area and that slot.
            parts.extraSlots.back().Parent->SetActive(false);
        }
        parts.extraPrices = &area.gameObject();
        area.gameObject().SetActive(false);
    }
    return parts;
}

// The root, the symbol and the extra-price widgets are not passed on here; a caller that needs
// them takes them from `parts`.
void WireShopItem(BaseShopItemModel& item, const ShopItemParts& parts, ModifiersEnum type,
                  const std::string& description, const IncomeRateTracker* income) {
    item.SetModelType(type);
    item.SetDescription(description);
    item.SetPurchaseButton(parts.purchaseButton);
    item.SetLevelText(parts.levelText);
    item.SetDescriptionText(parts.descriptionText);
    item.SetCostText(parts.costText);
    item.SetBlockButtonImage(parts.buttonImage);
    item.SetBlockPanel(parts.blockPanel);
    item.SetEstimate(parts.estimateText, income);
    // The first colour is the one the button was built with, so an item that can be bought looks
    // the same before and after its first update.
    item.SetColors(colors::Buy, colors::Blocked);
}

} // namespace game
