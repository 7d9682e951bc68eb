/*
 * Builds the two upgrade shops from fixed tables of upgrade types and names. Both take the same
 * path: the number of entries picks a grid, the grid sizes the screen, BuildItems adds one row per
 * entry, and a controller on the panel receives the canvas, close buttons and item models. The
 * finished controllers go into world.spending, whose mainUI and income are read along the way, so
 * whatever fills those two has to run earlier.
 */
#include "game/world/UpgradeShopsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/art/UpgradeIcons.h"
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

constexpr float PanelWidth = 1000.0f;
constexpr float RowWidth = 940.0f;
// Price slots for extra currencies in each main shop row; rows of the boats shop ask for none.
constexpr int ExtraPriceSlots = 3;

constexpr ShopItemEntry MainShopItems[] = {
    {ModifiersEnum::Catching_Speed, "Catching speed"}, {ModifiersEnum::Capacity, "Capacity"},
    {ModifiersEnum::Catching_Rods, "Claws"},           {ModifiersEnum::Speed, "Speed"},
    {ModifiersEnum::Catching_Radius, "Catching radius"}, {ModifiersEnum::Hp, "Health"},
    {ModifiersEnum::Delivers, "Runner boats"},         {ModifiersEnum::Delivers_Capacity, "Runner cargo"},
    // Sold here rather than at the catcher station, so that the price table can ask its levels
    // extra currencies as it does every other upgrade's: its Soft price grows far slower.
    {ModifiersEnum::Catchers_Catching_Speed, "Catcher speed"},
};

constexpr ShopItemEntry BoatsShopItems[] = {
    {ModifiersEnum::Catchers, "Catcher boats"},
};

// Long lists get lower rows, so the whole shop fits a phone's screen, and two columns on a wide
// screen, so that its rows stay readable there.
ShopGrid GridFor(size_t rows) {
    // The main shop's 9 entries get compact rows, with 1 column in the first count and 2 in the
    // second. Five or six entries would still get 2 columns but keep RowStyle, and the boats
    // shop's single entry gets RowStyle and 1 column in both.
    return {ScreenContentTop, RowWidth, rows > 6 ? CompactRowStyle : RowStyle, 1, rows > 4 ? 2 : 1, PanelWidth,
            ScreenContentBottom};
}

// `Item` decides at compile time whether a row carries extra prices. The returned models keep the
// order of `entries`.
template <class Item>
std::vector<BaseShopItemModel*> BuildItems(engine::Scene& scene, const ShopScreen& screen, const GameContent& content,
                                           std::span<const ShopItemEntry> entries, const IncomeRateTracker* income) {
    std::vector<BaseShopItemModel*> items;
    std::vector<engine::GameObject*> rows;
    const ShopGrid grid = GridFor(entries.size());
    const std::string soft = CurrencySprite(content, CurrencyEnum::Soft);
    std::vector<const CurrencySO*> icons;
    // The loop variable is a reference, so these are the addresses of the records in `content`;
    // looping by value would store pointers to a copy that is gone after each pass.
    for (const CurrencySO& icon : content.currencies) icons.push_back(&icon);
    for (size_t i = 0; i < entries.size(); ++i) {
        // As a compile-time constant this lets `if constexpr` below discard the extra-price calls
        // for BaseShopItemModel, which then does not need those setters.
        constexpr bool withExtras = std::is_same_v<Item, ShopItemModel>;
        ShopItemParts parts = BuildShopItemWidgets(
            scene, screen.panel->transform(), entries[i].description,
            ShopGridPlace(static_cast<int>(i), grid.columns, grid.top, grid.itemWidth, grid.style),
            art::UpgradeIcon(entries[i].type), soft, grid.style, withExtras ? ExtraPriceSlots : 0);
        auto& item = parts.root->AddComponent<Item>();
        WireShopItem(item, parts, entries[i].type, entries[i].description, income);
        if constexpr (withExtras) {
            item.SetAdditivePanel(parts.extraPrices);
            // The slots are moved out of `parts`, so parts.extraSlots must not be read after this;
            // parts.root is still good for the row list.
            item.SetCurrencies(std::move(parts.extraSlots));
            item.SetCurrencySO(icons);
        }
        items.push_back(&item);
        rows.push_back(parts.root);
    }
    LayOutShopGrid(screen, rows, grid);
    return items;
}

// A screen as tall as its list of `rows` asks on a tall screen.
ShopScreen BuildListScreen(engine::Scene& scene, const std::string& name, const std::string& title, size_t rows) {
    // The same count goes through GridFor here and in BuildItems, which keeps the panel's size in
    // step with the rows laid out on it.
    const ShopGrid grid = GridFor(rows);
    return BuildShopScreen(scene, name, title, ShopPanelSize(grid, static_cast<int>(rows), grid.columns));
}

} // namespace

void BuildUpgradeShops(engine::Scene& scene, const GameContent& content, World& world) {
    const ShopScreen main = BuildListScreen(scene, "Upgrades shop", "Upgrades", std::size(MainShopItems));
    auto& mainShop = main.panel->gameObject().AddComponent<MainShopUIController>();
    mainShop.SetCanvas(main.canvas);
    mainShop.SetCloseButtons(main.close, main.close2);
    mainShop.SetMainUIController(world.spending.mainUI);
    mainShop.SetShopModels(BuildItems<ShopItemModel>(scene, main, content, MainShopItems, world.spending.income));
    world.spending.mainShop = &mainShop;

    const ShopScreen boats = BuildListScreen(scene, "Boats shop", "Catcher boats", std::size(BoatsShopItems));
    auto& boatsShop = boats.panel->gameObject().AddComponent<BoatsShopUIController>();
    boatsShop.SetCanvas(boats.canvas);
    boatsShop.SetCloseButtons(boats.close, boats.close2);
    boatsShop.SetShopModels(BuildItems<BaseShopItemModel>(scene, boats, content, BoatsShopItems, world.spending.income));
    world.spending.boatsShop = &boatsShop;
}

} // namespace game
