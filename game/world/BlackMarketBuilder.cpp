/*
 * Builds the place where extra upgrades and the next boat are sold, as a screen and a station in
 * the sea. The screen comes first, because the station's controller is handed the market
 * controller that runs it. Within the screen, the boat block sits above a grid of cells made from
 * one table, and the market controller receives widgets and content records through its setters.
 * At the end the market, the station's controller and the position go into world.spending, where
 * AutoShopper reads the market and the position to plan its trips.
 */
#include "game/world/BlackMarketBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/animations/RotationAnimation.h"
#include "game/art/UpgradeIcons.h"
#include "game/controllers/UpgradeStationController.h"
#include "game/ui/BlackMarketItemModel.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/world/LookBuilder.h"
#include "game/world/ShopItemBuilder.h"
#include "game/world/ShopScreenBuilder.h"
#include "game/world/StationAnimatorBuilder.h"
#include "game/world/UiColors.h"

namespace game {
namespace {

using widgets::Placement;

constexpr float PanelWidth = 1000.0f;
// Two cells side by side take 930 of the panel's 1000, which leaves 70 for the margins and the
// gap.
constexpr float CellWidth = 465.0f;
constexpr float BoatBlockHeight = 360.0f;
const engine::Color CurrentColor(0.45f, 0.45f, 0.5f, 1.0f);
const engine::Color NextColor(0.35f, 0.35f, 0.4f, 0.8f);
const engine::Color ActiveColor(0.95f, 0.65f, 0.15f, 1.0f);

// The table drives both the cells and the panel's size: 11 entries in two columns need six rows,
// the last holding one cell.
constexpr ShopItemEntry Extras[] = {
    {ModifiersEnum::Extra_Speed, "Speed+"},
    {ModifiersEnum::Extra_Capacity, "Cargo+"},
    {ModifiersEnum::Extra_Hp, "Health+"},
    {ModifiersEnum::Extra_Catching_Speed, "Catch speed+"},
    {ModifiersEnum::Extra_Currency_Income, "Soft income %"},
    {ModifiersEnum::Extra_Decrease_Damage, "Armour %"},
    {ModifiersEnum::Extra_Slowdown_Enemy, "Slow held fish %"},
    {ModifiersEnum::Extra_Hp_Regen, "Health regen"},
    {ModifiersEnum::Extra_Exp_Income, "Exp income %"},
    {ModifiersEnum::Extra_Mining_Speed, "Mining"},
    {ModifiersEnum::Extra_Catching_Radius, "Catch radius+"},
};

// Anchors and pivot all sit at the top-left corner, so x counts rightwards and a negative y counts
// down. The arrow at x 245, 70 wide, ends at 315, just short of the next boat at 320.
Placement TopLeft(engine::Vector2 position, engine::Vector2 size) {
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, position, size};
}

// The boat-upgrade block at the top of the panel: the boat now and next, the progress of this
// level's extra upgrades, the two prices and the button, covered while it is not available.
void BuildBoatBlock(engine::Scene& scene, engine::RectTransform& panel, const GameContent& content,
                    BlackMarketUIController& market) {
    // Hangs ScreenContentTop below the panel's top. ExtrasGrid starts at that offset plus
    // BoatBlockHeight and 20 more, so a change of the height moves the cells too.
    engine::Image& block = widgets::Picture(
        scene, &panel.transform(), "Boat upgrade",
        Placement::At({0.5f, 1.0f}, {0.0f, -ScreenContentTop}, {PanelWidth - 60.0f, BoatBlockHeight}), colors::Row,
        "panel");
    engine::Transform* area = &block.transform();
    engine::Image& current =
        widgets::Picture(scene, area, "Current boat", TopLeft({30.0f, -20.0f}, {210.0f, 140.0f}), engine::Color::White());
    widgets::Label(scene, area, "Arrow", TopLeft({245.0f, -55.0f}, {70.0f, 70.0f}), ">", 60.0f, engine::Color::White());
    engine::Image& next =
        widgets::Picture(scene, area, "Next boat", TopLeft({320.0f, -20.0f}, {210.0f, 140.0f}), engine::Color::White());
    const HealthBarCurrencyTexts soft = widgets::CurrencyRow(scene, area, "Soft price", TopLeft({580.0f, -30.0f}, {300.0f, 56.0f}),
                                                             48.0f, 40.0f, CurrencySprite(content, CurrencyEnum::Soft));
    const HealthBarCurrencyTexts secondary =
        widgets::CurrencyRow(scene, area, "Secondary price", TopLeft({580.0f, -100.0f}, {300.0f, 56.0f}), 48.0f, 40.0f,
                             CurrencySprite(content, CurrencyEnum::Secondary_Big));

    engine::Image& track = widgets::Picture(scene, area, "Progress", TopLeft({30.0f, -180.0f}, {880.0f, 44.0f}),
                                            engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "bar");
    engine::Image& fill = widgets::Picture(scene, &track.transform(), "Fill", Placement::Fill(),
                                           engine::Color(0.95f, 0.65f, 0.15f, 1.0f), "bar");
    // The slider is only a gauge: a player cannot drag it, and its value shows through the fill, a
    // child of the track.
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.SetFillRect(fill.gameObject().GetComponent<engine::RectTransform>());
    engine::Text& progress = widgets::Label(scene, &track.transform(), "Progress text", Placement::Fill(), "", 32.0f,
                                            engine::Color::White());

    // Shared by the button and its cover, so that the cover hides the button's whole rectangle,
    // including the centre, where ButtonFinger aims.
    const Placement button = Placement::At({0.5f, 0.0f}, {0.0f, 24.0f}, {460.0f, 100.0f});
    const widgets::ButtonParts upgrade =
        widgets::PressButton(scene, area, "Upgrade boat", button, CurrentColor, "Upgrade boat", 44.0f);
    // Unlike a shop item's, this cover takes presses: the boat is not for sale until every cap is
    // reached. It lies over the button as its sibling, so a press on it reaches no button.
    engine::Image& cover =
        widgets::Picture(scene, area, "Block panel", button, engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "button");
    cover.raycastTarget = true;

    market.SetUpgradeBoatButton(upgrade.button);
    market.SetBoatIcons(&current, &next);
    market.SetUpgradeButtonImage(upgrade.face);
    market.SetProgress(&slider, &progress);
    // Soft goes first: both texts have the same type, so swapped arguments would compile and show
    // each price beside the other's icon.
    market.SetPriceTexts(soft.PriceText, secondary.PriceText);
    market.SetColors(CurrentColor, NextColor, ActiveColor);
    market.SetBlockPanel(&cover.gameObject());
}

// Two columns under the boat's block on a tall screen, four on a wide one.
constexpr ShopGrid ExtrasGrid{ScreenContentTop + BoatBlockHeight + 20.0f, CellWidth, CellStyle, 2, 4, PanelWidth,
                              ScreenContentBottom};

std::vector<BaseShopItemModel*> BuildExtraItems(engine::Scene& scene, const ShopScreen& screen,
                                                const GameContent& content, const IncomeRateTracker* income) {
    std::vector<BaseShopItemModel*> items;
    std::vector<engine::GameObject*> cells;
    const std::string secondary = CurrencySprite(content, CurrencyEnum::Secondary_Big);
    const ShopGrid& grid = ExtrasGrid;
    for (size_t i = 0; i < std::size(Extras); ++i) {
        // This place is for grid.columns, the two-column form; LayOutShopGrid gets all the cells
        // after the loop to fit them to the screen.
        const ShopItemParts parts = BuildShopItemWidgets(
            scene, screen.panel->transform(), Extras[i].description,
            ShopGridPlace(static_cast<int>(i), grid.columns, grid.top, grid.itemWidth, grid.style),
            art::UpgradeIcon(Extras[i].type), secondary, grid.style);
        // The concrete type matters: AutoShopper casts to BlackMarketItemModel to check the cap
        // that depends on the boat's level, and would skip that check for another type.
        auto& item = parts.root->AddComponent<BlackMarketItemModel>();
        WireShopItem(item, parts, Extras[i].type, Extras[i].description, income);
        items.push_back(&item);
        cells.push_back(parts.root);
    }
    LayOutShopGrid(screen, cells, grid);
    return items;
}

BlackMarketUIController& BuildScreen(engine::Scene& scene, const GameContent& content,
                                     const IncomeRateTracker* income) {
    const ShopScreen screen = BuildShopScreen(scene, "Black market screen", "Black market",
                                              ShopPanelSize(ExtrasGrid, static_cast<int>(std::size(Extras)), 2));
    auto& market = screen.panel->gameObject().AddComponent<BlackMarketUIController>();
    market.SetCanvas(screen.canvas);
    market.SetCloseButtons(screen.close, screen.close2);
    BuildBoatBlock(scene, *screen.panel, content, market);
    market.SetShopModels(BuildExtraItems(scene, screen, content, income));
    // The list holds addresses inside content, not copies, so content must keep these records in
    // place for as long as the market uses them.
    std::vector<const BlackMarketMaxLevelSO*> caps;
    for (const BlackMarketMaxLevelSO& asset : content.blackMarket.maxLevels) caps.push_back(&asset);
    market.SetMaxLevels(std::move(caps));
    std::vector<const BlackMarketBoatDataSO*> boats;
    // The loop variable has to be a reference: with a copy, each stored address would dangle after
    // its pass.
    for (const BlackMarketBoatDataSO& boat : content.blackMarket.boats) boats.push_back(&boat);
    market.SetBoatDatas(std::move(boats));
    return market;
}

} // namespace

void BuildBlackMarket(engine::Scene& scene, const GameContent& content, World& world) {
    // A sea without a black market gets neither screen nor station, and world.spending stays as it
    // was. AutoShopper tests the market for null before it plans a trip there or saves for the
    // boat.
    if (!content.world.blackMarket) return;
    const SpendingPlaceContent& place = *content.world.blackMarket;
    // The income tracker is read from world.spending now, so it must be set before this call; one
    // set later would not reach the items.
    BlackMarketUIController& market = BuildScreen(scene, content, world.spending.income);

    engine::GameObject& station = scene.CreateGameObject("Black market");
    station.transform().SetPosition(place.position);
    engine::MeshRenderer& model = BuildModel(scene, station.transform(), {"market", {0.55f, 0.35f, 0.7f, 1.0f}, 3.0f});
    // A ring turning over the station marks it from afar.
    engine::MeshRenderer& marker = BuildModel(scene, station.transform(), {"ring", {0.8f, 0.55f, 1.0f, 1.0f}, 4.0f}, "Marker");
    marker.transform().SetLocalPosition({0.0f, 6.0f, 0.0f});
    marker.gameObject().AddComponent<RotationAnimation>().SetDirection({0.0f, 0.0f, 1.0f});
    auto& volume = station.AddComponent<engine::SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(place.triggerRadius);
    auto& controller = station.AddComponent<UpgradeStationController>();
    // The animator gets the main model's transform; the marker turns through its own
    // RotationAnimation.
    controller.SetAnimator(&BuildStationAnimator(station, model.transform()));
    controller.SetBlackMarket(&market);

    world.spending.blackMarket = &market;
    world.spending.blackMarketStation = &controller;
    // AutoShopper swims to this point and waits there for the screen to open, so it has to match
    // the station's position.
    world.spending.blackMarketPosition = place.position;
}

} // namespace game
