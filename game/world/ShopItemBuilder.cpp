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

constexpr float RowGap = 14.0f;
const engine::Color RowColor(0.1f, 0.26f, 0.4f, 1.0f);
const engine::Color BuyColor(0.2f, 0.7f, 0.35f, 1.0f);
const engine::Color BlockedColor(0.4f, 0.4f, 0.42f, 1.0f);
const engine::Color BlockColor(0.0f, 0.0f, 0.0f, 0.45f);

} // namespace

Placement ShopRow(int index, float top, float width) {
    const float y = -top - static_cast<float>(index) * (ShopItemHeight + RowGap);
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, ShopItemHeight}};
}

ShopItemParts BuildShopItemWidgets(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                   const Placement& placement, const std::string& priceSprite,
                                   int extraPriceSlots) {
    ShopItemParts parts;
    engine::Image& row = widgets::Picture(scene, &parent, name, placement, RowColor, "panel");
    parts.root = &row.gameObject();
    const float textWidth = placement.size.x - 330.0f;
    parts.descriptionText = &widgets::Label(scene, &row.transform(), "Description",
                                            {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {28.0f, -14.0f}, {textWidth, 60.0f}},
                                            "", 38.0f, engine::Color::White(), engine::TextAlignment::Left);
    parts.levelText = &widgets::Label(scene, &row.transform(), "Level",
                                      {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {28.0f, -74.0f}, {textWidth, 46.0f}},
                                      "", 32.0f, engine::Color(0.75f, 0.88f, 1.0f, 1.0f), engine::TextAlignment::Left);
    const widgets::ButtonParts buy = widgets::PressButton(
        scene, &row.transform(), "Buy", {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {270.0f, 120.0f}},
        BuyColor, "", 44.0f);
    // The price sits right of the currency icon inside the button.
    buy.label->transform().gameObject().GetComponent<engine::RectTransform>()->Set(
        {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {30.0f, 0.0f}, {-70.0f, 0.0f});
    widgets::Picture(scene, &buy.face->transform(), "Price icon",
                     Placement::At({0.0f, 0.5f}, {44.0f, 0.0f}, {52.0f, 52.0f}), engine::Color::White(), priceSprite);
    parts.costText = buy.label;
    parts.purchaseButton = buy.button;
    parts.buttonImage = buy.face;
    if (extraPriceSlots > 0) {
        engine::RectTransform& area =
            widgets::Rect(scene, &row.transform(), "Extra prices",
                          {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {28.0f, 12.0f}, {textWidth, 50.0f}});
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
    // Drawn over the row so a blocked item looks dimmed; it lets presses through, so a press on a
    // blocked item still asks (and is refused).
    engine::Image& block = widgets::Picture(scene, &row.transform(), "Block panel", Placement::Fill(), BlockColor, "panel");
    parts.blockPanel = &block.gameObject();
    return parts;
}

void WireShopItem(BaseShopItemModel& item, const ShopItemParts& parts, ModifiersEnum type,
                  const std::string& description) {
    item.SetModelType(type);
    item.SetDescription(description);
    item.SetPurchaseButton(parts.purchaseButton);
    item.SetLevelText(parts.levelText);
    item.SetDescriptionText(parts.descriptionText);
    item.SetCostText(parts.costText);
    item.SetBlockButtonImage(parts.buttonImage);
    item.SetBlockPanel(parts.blockPanel);
    item.SetColors(BuyColor, BlockedColor);
}

} // namespace game
