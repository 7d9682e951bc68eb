#include "game/world/ShopItemBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseShopItemModel.h"

namespace game {
namespace {

using widgets::Placement;

constexpr float ItemGap = 14.0f;
constexpr float Margin = 26.0f;
const engine::Color RowColor(0.1f, 0.26f, 0.4f, 1.0f);
const engine::Color BuyColor(0.2f, 0.7f, 0.35f, 1.0f);
const engine::Color BlockedColor(0.4f, 0.4f, 0.42f, 1.0f);
const engine::Color BlockColor(0.0f, 0.0f, 0.0f, 0.45f);

} // namespace

std::string CurrencySprite(const GameContent& content, CurrencyEnum type) {
    const CurrencySO* icon = content.FindCurrency(type);
    return icon != nullptr ? icon->CurrencySprite : std::string();
}

Placement ShopGridPlace(int index, int columns, float top, float width, const ShopItemStyle& style) {
    const int row = index / columns;
    const int column = index % columns;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * (width + ItemGap);
    const float y = -top - static_cast<float>(row) * (style.height + ItemGap);
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, y}, {width, style.height}};
}

float ShopGridHeight(int count, int columns, const ShopItemStyle& style) {
    const int rows = (count + columns - 1) / columns;
    return static_cast<float>(rows) * (style.height + ItemGap);
}

ShopItemParts BuildShopItemWidgets(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                   const Placement& placement, const std::string& priceSprite,
                                   const ShopItemStyle& style, int extraPriceSlots) {
    ShopItemParts parts;
    engine::Image& row = widgets::Picture(scene, &parent, name, placement, RowColor, "panel");
    parts.root = &row.gameObject();
    const float width = placement.size.x;
    const float besideButton = width - style.buttonWidth - 3.0f * Margin;
    const float descriptionHeight = style.descriptionFont * 1.5f;
    const float levelHeight = style.levelFont * 1.4f;
    parts.descriptionText = &widgets::Label(
        scene, &row.transform(), "Description",
        {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {Margin, -12.0f},
         {style.narrow ? width - 2.0f * Margin : besideButton, descriptionHeight}},
        "", style.descriptionFont, engine::Color::White(), engine::TextAlignment::Left);
    // A wide row puts the level under the description, a narrow item at its bottom left.
    const Placement level = style.narrow ? Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {Margin, 14.0f},
                                                     {besideButton, levelHeight}}
                                         : Placement{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                                                     {Margin, -16.0f - descriptionHeight}, {besideButton, levelHeight}};
    parts.levelText = &widgets::Label(scene, &row.transform(), "Level", level, "", style.levelFont,
                                      engine::Color(0.75f, 0.88f, 1.0f, 1.0f), engine::TextAlignment::Left);
    const Placement button = style.narrow ? Placement{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-Margin * 0.6f, 12.0f},
                                                      {style.buttonWidth, style.buttonHeight}}
                                          : Placement{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-Margin, 0.0f},
                                                      {style.buttonWidth, style.buttonHeight}};
    const widgets::ButtonParts buy = widgets::PressButton(scene, &row.transform(), "Buy", button, BuyColor, "",
                                                          style.priceFont);
    // The price sits right of the currency icon inside the button.
    const float icon = style.buttonHeight * 0.45f;
    buy.label->gameObject().GetComponent<engine::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                                                        {icon * 0.6f, 0.0f}, {-icon * 1.4f, 0.0f});
    widgets::Picture(scene, &buy.face->transform(), "Price icon",
                     Placement::At({0.0f, 0.5f}, {icon * 0.85f, 0.0f}, {icon, icon}), engine::Color::White(),
                     priceSprite);
    parts.costText = buy.label;
    parts.purchaseButton = buy.button;
    parts.buttonImage = buy.face;
    if (extraPriceSlots > 0) {
        engine::RectTransform& area =
            widgets::Rect(scene, &row.transform(), "Extra prices",
                          {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {Margin, 12.0f}, {besideButton, 50.0f}});
        for (int i = 0; i < extraPriceSlots; ++i) {
            const float x = static_cast<float>(i) * 190.0f;
            parts.extraSlots.push_back(widgets::CurrencyRow(
                scene, &area.transform(), "Slot " + std::to_string(i + 1),
                {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {180.0f, 50.0f}}, 42.0f, 32.0f));
            parts.extraSlots.back().Parent->SetActive(false);
        }
        parts.extraPrices = &area.gameObject();
        area.gameObject().SetActive(false);
    }
    // Under the button in a row; in a narrow item over its level, on the left.
    const float estimateFont = style.levelFont * 0.8f;
    const Placement estimate =
        style.narrow ? Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {Margin, 14.0f + levelHeight}, {besideButton, estimateFont * 1.3f}}
                     : Placement{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-Margin, 2.0f}, {style.buttonWidth, estimateFont * 1.3f}};
    parts.estimateText = &widgets::Label(scene, &row.transform(), "Estimate", estimate, "", estimateFont,
                                         engine::Color(1.0f, 0.9f, 0.55f, 1.0f),
                                         style.narrow ? engine::TextAlignment::Left : engine::TextAlignment::Center);
    // Drawn over the row so a blocked item looks dimmed; it lets presses through, so a press on a
    // blocked item still asks (and is refused).
    engine::Image& block = widgets::Picture(scene, &row.transform(), "Block panel", Placement::Fill(), BlockColor, "panel");
    parts.blockPanel = &block.gameObject();
    return parts;
}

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
    item.SetColors(BuyColor, BlockedColor);
}

} // namespace game
