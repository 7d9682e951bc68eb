#include "game/world/UpgradeShopsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/MainShopUIController.h"
#include "game/ui/ShopItemModel.h"
#include "game/world/ShopItemBuilder.h"
#include "game/world/ShopScreenBuilder.h"

#include <span>
#include <type_traits>
#include <utility>

namespace game {
namespace {

using widgets::Placement;

constexpr float PanelWidth = 1000.0f;
constexpr float RowWidth = 940.0f;
constexpr int ExtraPriceSlots = 3;

constexpr ShopItemEntry MainShopItems[] = {
    {ModifiersEnum::Catching_Speed, "Catching speed"}, {ModifiersEnum::Capacity, "Capacity"},
    {ModifiersEnum::Catching_Rods, "Claws"},           {ModifiersEnum::Speed, "Speed"},
    {ModifiersEnum::Catching_Radius, "Catching radius"}, {ModifiersEnum::Hp, "Health"},
    {ModifiersEnum::Delivers, "Runner boats"},         {ModifiersEnum::Delivers_Capacity, "Runner cargo"},
};

constexpr ShopItemEntry BoatsShopItems[] = {
    {ModifiersEnum::Catchers, "Catcher boats"},
    {ModifiersEnum::Catchers_Catching_Speed, "Catcher speed"},
};

// Long lists get lower rows, so the whole shop fits a phone's screen.
const ShopItemStyle& StyleFor(size_t rows) {
    return rows > 6 ? CompactRowStyle : RowStyle;
}

float PanelHeight(size_t rows) {
    return ScreenContentTop + ScreenContentBottom + ShopGridHeight(static_cast<int>(rows), 1, StyleFor(rows));
}

template <class Item>
std::vector<BaseShopItemModel*> BuildItems(engine::Scene& scene, engine::RectTransform& panel,
                                           const GameContent& content, std::span<const ShopItemEntry> entries,
                                           const IncomeRateTracker* income) {
    std::vector<BaseShopItemModel*> items;
    const std::string soft = CurrencySprite(content, CurrencyEnum::Soft);
    std::vector<const CurrencySO*> icons;
    for (const CurrencySO& icon : content.currencies) icons.push_back(&icon);
    for (size_t i = 0; i < entries.size(); ++i) {
        constexpr bool withExtras = std::is_same_v<Item, ShopItemModel>;
        ShopItemParts parts =
            BuildShopItemWidgets(scene, panel.transform(), entries[i].description,
                                 ShopGridPlace(static_cast<int>(i), 1, ScreenContentTop, RowWidth, StyleFor(entries.size())),
                                 soft, StyleFor(entries.size()), withExtras ? ExtraPriceSlots : 0);
        auto& item = parts.root->AddComponent<Item>();
        WireShopItem(item, parts, entries[i].type, entries[i].description, income);
        if constexpr (withExtras) {
            item.SetAdditivePanel(parts.extraPrices);
            item.SetCurrencies(std::move(parts.extraSlots));
            item.SetCurrencySO(icons);
        }
        items.push_back(&item);
    }
    return items;
}

} // namespace

void BuildUpgradeShops(engine::Scene& scene, const GameContent& content, World& world) {
    const ShopScreen main =
        BuildShopScreen(scene, "Upgrades shop", "Upgrades", {PanelWidth, PanelHeight(std::size(MainShopItems))});
    auto& mainShop = main.panel->gameObject().AddComponent<MainShopUIController>();
    mainShop.SetCanvas(main.canvas);
    mainShop.SetCloseButtons(main.close, main.close2);
    mainShop.SetMainUIController(world.spending.mainUI);
    mainShop.SetShopModels(BuildItems<ShopItemModel>(scene, *main.panel, content, MainShopItems, world.spending.income));
    world.spending.mainShop = &mainShop;

    const ShopScreen boats =
        BuildShopScreen(scene, "Boats shop", "Catcher boats", {PanelWidth, PanelHeight(std::size(BoatsShopItems))});
    auto& boatsShop = boats.panel->gameObject().AddComponent<BoatsShopUIController>();
    boatsShop.SetCanvas(boats.canvas);
    boatsShop.SetCloseButtons(boats.close, boats.close2);
    boatsShop.SetShopModels(BuildItems<BaseShopItemModel>(scene, *boats.panel, content, BoatsShopItems, world.spending.income));
    world.spending.boatsShop = &boatsShop;
}

} // namespace game
