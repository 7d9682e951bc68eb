/*
 * Gives each farm in the content a screen panel and an object in the sea, and joins the two. For
 * one farm, KindOf supplies the title, colour and upgrades, BuildPanel makes the screen with its
 * store block and two upgrade rows, and the sea object then gets its models, trigger sphere, ring
 * and FarmController. The panel is built first because the controller is given a pointer to it.
 * world.spending.income is read during the call and passed on to the upgrade rows, so it has to be
 * set before. Controllers and panels are appended in pairs, in content order.
 */
#include "game/world/FarmBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/animations/RotationAnimation.h"
#include "game/art/UpgradeIcons.h"
#include "game/controllers/FarmController.h"
#include "game/ui/FarmShopItemModel.h"
#include "game/ui/FarmUIController.h"
#include "game/world/LookBuilder.h"
#include "game/world/ShopItemBuilder.h"
#include "game/world/ShopScreenBuilder.h"
#include "game/world/UiColors.h"

#include <string>

namespace game {
namespace {

using widgets::Placement;

constexpr float PanelWidth = 1000.0f;
constexpr float RowWidth = 940.0f;
// Height reserved for the block; the block itself is drawn 20 units shorter, at 210, which leaves
// a gap above the upgrade rows.
constexpr float StoreBlockHeight = 230.0f;
// Scale of the ring's root: 300 canvas units times 0.02 give 6 scene units, so changing either
// constant resizes the ring in the sea.
constexpr float RingUnitsPerCanvasUnit = 0.02f;
constexpr float RingCanvasSize = 300.0f; ///< canvas units: six scene units across

// The title serves both as the panel's heading and as the name of the farm's scene object.
struct FarmKind {
    const char* title;
    ModifiersEnum income;
    ModifiersEnum capacity;
    engine::Vector4 color;
};

// Only 2 is tested; any other number gives the kelp farm, so a further kind needs its own branch
// here.
FarmKind KindOf(int32_t kind) {
    if (kind == 2)
        return {"Pearl farm", ModifiersEnum::Farm_2_Income, ModifiersEnum::Farm_2_Capacity, {0.85f, 0.75f, 0.95f, 1.0f}};
    return {"Kelp farm", ModifiersEnum::Farm_1_Income, ModifiersEnum::Farm_1_Capacity, {0.45f, 0.8f, 0.4f, 1.0f}};
}

// The stored amount, its bar and the collect button, in a block under the title.
void BuildStore(engine::Scene& scene, engine::RectTransform& panel, const GameContent& content, FarmUIController& farm) {
    // Places below are measured inside this block of 940 by 210 units. The bar runs from 30 to 570
    // across, and the collect button, 300 wide and 30 from the right edge, starts at 610, so 40
    // units stay free between them.
    engine::Image& block = widgets::Picture(
        scene, &panel.transform(), "Store",
        Placement::At({0.5f, 1.0f}, {0.0f, -ScreenContentTop}, {RowWidth, StoreBlockHeight - 20.0f}), colors::Row, "panel");
    engine::Transform* area = &block.transform();
    const HealthBarCurrencyTexts stored = widgets::CurrencyRow(
        scene, area, "Stored", {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -24.0f}, {420.0f, 70.0f}}, 60.0f, 52.0f,
        CurrencySprite(content, CurrencyEnum::Soft), "0");
    engine::Image& track = widgets::Picture(scene, area, "Store bar",
                                            {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -118.0f}, {540.0f, 44.0f}},
                                            colors::Track, "bar");
    engine::Image& fill = widgets::Picture(scene, &track.transform(), "Fill", Placement::Fill(),
                                           engine::Color(0.45f, 0.85f, 0.4f, 1.0f), "bar");
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    // The slider only displays the stored amount; the player must not be able to drag it.
    slider.interactable = false;
    slider.SetFillRect(fill.gameObject().GetComponent<engine::RectTransform>());
    const widgets::ButtonParts collect = widgets::PressButton(
        scene, area, "Collect", Placement::At({1.0f, 0.5f}, {-30.0f, 0.0f}, {300.0f, 130.0f}), colors::Collect,
        "Collect", 50.0f);
    farm.SetCurrentValueText(stored.PriceText);
    farm.SetProgressSlider(&slider);
    farm.SetCollectButton(collect.button);
}

// The index goes into the screen's name because two farms of one kind share a title.
FarmUIController& BuildPanel(engine::Scene& scene, const GameContent& content, const FarmKind& kind, int index,
                             const IncomeRateTracker* income) {
    // Both the panel's height and the places of the upgrade rows start from this value, so the
    // rows stay below the store block and inside the panel.
    const float itemsTop = ScreenContentTop + StoreBlockHeight;
    const float height = itemsTop + ShopGridHeight(2, 1, RowStyle) + ScreenContentBottom;
    const ShopScreen screen =
        BuildShopScreen(scene, "Farm panel " + std::to_string(index + 1), kind.title, {PanelWidth, height});
    auto& farm = screen.panel->gameObject().AddComponent<FarmUIController>();
    farm.SetCanvas(screen.canvas);
    farm.SetCloseButtons(screen.close, screen.close2);
    BuildStore(scene, *screen.panel, content, farm);
    const std::string soft = CurrencySprite(content, CurrencyEnum::Soft);
    // The order matters: SetModels below takes the income row first and the capacity row second.
    // The count of two is repeated in the grid height, the models array and the loop.
    const ShopItemEntry items[] = {{kind.income, "Income a minute"}, {kind.capacity, "Storage"}};
    BaseShopItemModel* models[2] = {};
    for (int i = 0; i < 2; ++i) {
        const ShopItemParts parts =
            BuildShopItemWidgets(scene, screen.panel->transform(), items[i].description,
                                 ShopGridPlace(i, 1, itemsTop, RowWidth, RowStyle), art::UpgradeIcon(items[i].type), soft);
        auto& item = parts.root->AddComponent<FarmShopItemModel>();
        WireShopItem(item, parts, items[i].type, items[i].description, income);
        models[i] = &item;
    }
    farm.SetModels(models[0], models[1]);
    return farm;
}

// A ring lying on the farm, filling as the storage fills.
engine::Image& BuildRing(engine::Scene& scene, engine::Transform& farm) {
    // As a child of the farm the ring keeps its place over it, and its position, scale and
    // rotation are relative to the farm.
    engine::GameObject& root = scene.CreateGameObject("Storage ring", &farm);
    root.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    root.transform().SetLocalScale(engine::Vector3(RingUnitsPerCanvasUnit));
    // A canvas faces along its z axis, so a quarter turn about x lays it flat.
    root.transform().SetLocalRotation(engine::QuaternionFromEuler({90.0f, 0.0f, 0.0f}));
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    // In world space the canvas is placed by its transform; as a screen overlay it would ignore
    // the position, scale and turn set above.
    canvas.SetMode(engine::RenderMode::WorldSpace);
    root.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                   {RingCanvasSize, RingCanvasSize});
    widgets::Picture(scene, &root.transform(), "Ring back", Placement::Fill(), engine::Color(0.0f, 0.0f, 0.0f, 0.35f),
                     "ring");
    engine::Image& ring = widgets::Picture(scene, &root.transform(), "Ring", Placement::Fill(),
                                           engine::Color(1.0f, 0.85f, 0.25f, 0.9f), "ring");
    // The ring is drawn as a part of a circle starting at the top: an amount of 0 shows nothing
    // and 0.25 a quarter. The dark copy behind it stays whole, so the empty part remains visible.
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = engine::Image::Origin360Top;
    ring.SetFillAmount(0.0f);
    return ring;
}

} // namespace

void BuildFarms(engine::Scene& scene, const GameContent& content, World& world) {
    for (size_t i = 0; i < content.world.farms.size(); ++i) {
        const FarmContent& place = content.world.farms[i];
        const FarmKind kind = KindOf(place.kind);
        FarmUIController& panel = BuildPanel(scene, content, kind, static_cast<int>(i), world.spending.income);

        engine::GameObject& object = scene.CreateGameObject(kind.title);
        object.transform().SetPosition(place.place.position);
        BuildModel(scene, object.transform(), {"farm", kind.color, 3.0f});
        // The marker has a transform of its own, so raising and spinning it leaves the farm's
        // model still.
        engine::MeshRenderer& marker =
            BuildModel(scene, object.transform(), {"ring", {kind.color.x, kind.color.y, kind.color.z, 1.0f}, 3.0f}, "Marker");
        marker.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
        marker.gameObject().AddComponent<RotationAnimation>().SetDirection({0.0f, 0.0f, 1.0f});
        auto& volume = object.AddComponent<engine::SphereCollider>();
        // A trigger reports what enters it without blocking the way, so the submarine can swim in.
        volume.SetTrigger(true);
        volume.SetRadius(place.place.triggerRadius);
        auto& farm = object.AddComponent<FarmController>();
        farm.SetFarmUIController(&panel);
        // The number and the two upgrades come from the same kind and must keep matching.
        farm.SetKind(place.kind, kind.income, kind.capacity);
        farm.SetCircleImage(&BuildRing(scene, object.transform()));
        world.spending.farms.push_back(&farm);
        world.spending.farmPanels.push_back(&panel);
    }
}

} // namespace game
