/*
 * Builds the cargo display, with its flying coins, and the health display. Each builder creates
 * its widgets first and then passes their addresses to a controller component on the panel or
 * layer. World is both source and result: the submarine, Soft icon, cargo and health are read from
 * it, so they must be set earlier, while flyingCoins and cargoText are written back.
 */
#include "game/world/HudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CargoUIController.h"
#include "game/ui/FlyingCurrency.h"
#include "game/ui/HealthUIController.h"
#include "game/world/Widgets.h"

#include <algorithm>

namespace game {
namespace {

using widgets::Placement;

// All the coins are made up front, so this is also the number handed to FlyingCurrency.
constexpr int FlyingCoins = 8;
const engine::Color PanelColor(0.03f, 0.12f, 0.2f, 0.65f);

// The currencies some fish kind gives, in the order of the currency list: the rows the cargo
// display needs.
std::vector<const CurrencySO*> CarriedCurrencies(const GameContent& content) {
    // Walks the currency list and asks of each entry whether some fish gives it, so a currency
    // appears once however many fish share it. With a list of A, B, C and fish giving C, A and C
    // again, the result is A, C.
    std::vector<const CurrencySO*> carried;
    for (const CurrencySO& icon : content.currencies) {
        const bool given =
            std::any_of(content.fishKinds.begin(), content.fishKinds.end(), [&](const FishKindContent& kind) {
                return std::any_of(kind.data->CurrencyData.begin(), kind.data->CurrencyData.end(),
                                   [&](const FishCurrencyData& reward) { return reward.CurrencyType == icon.Type; });
            });
        if (given) carried.push_back(&icon);
    }
    return carried;
}

// The coins fly to the Soft balance of the main HUD's currency row.
FlyingCurrency& BuildFlyingCoins(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera,
                                 const GameContent& content, World& world) {
    // If the list has no Soft entry the coins are still built, just without an icon name from it.
    const CurrencySO* soft = content.FindCurrency(CurrencyEnum::Soft);
    const std::string coinIcon = soft != nullptr ? soft->CurrencySprite : std::string();
    engine::RectTransform& layer = widgets::Rect(scene, &canvas.transform(), "Flying coins", Placement::Fill());
    std::vector<engine::GameObject*> coins;
    for (int i = 0; i < FlyingCoins; ++i) {
        engine::Image& coin = widgets::Picture(scene, &layer.transform(), "Coin " + std::to_string(i + 1),
                                               Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}),
                                               engine::Color::White(), coinIcon);
        // All coins are placed at the same point in the middle of the layer, so they must start
        // hidden or they would show there as a pile.
        coin.gameObject().SetActive(false);
        coins.push_back(&coin.gameObject());
    }
    auto& flying = layer.gameObject().AddComponent<FlyingCurrency>();
    flying.SetCamera(&camera);
    flying.SetSoftObjects(std::move(coins));
    // The same icon serves as the point the coins fly to and as the receiver.
    flying.SetSoftTarget(world.spending.softIcon);
    flying.SetCurrencyRecieverSoft(world.spending.softIcon);
    // The submarine is dereferenced without a check, so it has to exist before the HUD is built.
    flying.SetStartTransform(&world.submarine->transform());
    world.flyingCoins = &flying;
    return flying;
}

// BuildScreenLayout later finds this panel, the full warning and the delivered text by their
// object names, so renaming one here means renaming it there too.
void BuildCargoDisplay(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera, const GameContent& content,
                       World& world) {
    engine::Image& panel =
        widgets::Picture(scene, &canvas.transform(), "Cargo display",
                         Placement::At({0.5f, 1.0f}, {0.0f, -215.0f}, {560.0f, 170.0f}), PanelColor, "panel");
    engine::Image& back = widgets::Picture(scene, &panel.transform(), "Cargo bar back",
                                           Placement::At({0.5f, 1.0f}, {0.0f, -66.0f}, {500.0f, 34.0f}),
                                           engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "bar");
    engine::Image& fill =
        widgets::Bar(scene, &back.transform(), "Cargo bar", Placement::Fill(), engine::Color(0.3f, 0.85f, 1.0f, 1.0f));
    // Starts empty, so no full bar shows before the controller sets its first value.
    fill.SetFillAmount(0.0f);
    engine::Text& cargoText =
        widgets::Label(scene, &panel.transform(), "Cargo text",
                       Placement::At({0.5f, 1.0f}, {0.0f, -12.0f}, {500.0f, 48.0f}), "", 38.0f, engine::Color::White());
    std::vector<HealthBarCurrencyTexts> rows;
    // Row i is built for carried[i], and both lists go to the display in this order; reordering
    // one alone would put amounts beside the wrong icons.
    const std::vector<const CurrencySO*> carried = CarriedCurrencies(content);
    for (size_t i = 0; i < carried.size(); ++i) {
        // Centres the rows whatever their number: one row gives x = 0, two give -65 and 65, three
        // give -130, 0 and 130. Rows 124 wide leave a gap of 6. With no currencies the loop body
        // never runs, so the unsigned size - 1 is not evaluated at zero.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(carried.size() - 1)) * 130.0f;
        rows.push_back(widgets::CurrencyRow(scene, &panel.transform(), "Currency " + std::to_string(i + 1),
                                            Placement::At({0.5f, 0.0f}, {x, 14.0f}, {124.0f, 44.0f}), 34.0f, 30.0f,
                                            carried[i]->CurrencySprite, "0"));
    }
    // Both messages hang from the canvas, not the panel, so they can be placed on their own and do
    // not vanish if the panel is hidden.
    engine::Text& warning = widgets::Label(scene, &canvas.transform(), "Cargo full warning",
                                           Placement::At({0.5f, 1.0f}, {0.0f, -480.0f}, {700.0f, 60.0f}),
                                           "<b>" + content.texts.holdFull + "</b>", 46.0f,
                                           engine::Color(1.0f, 0.45f, 0.35f, 1.0f));
    engine::Text& exp = widgets::Label(scene, &canvas.transform(), "Delivered exp",
                                       Placement::At({0.5f, 1.0f}, {0.0f, -540.0f}, {700.0f, 60.0f}),
                                       "<b>" + content.texts.delivered + "</b>", 46.0f,
                                       engine::Color(0.55f, 1.0f, 0.6f, 1.0f));

    // Both wait hidden until the display shows them.
    warning.gameObject().SetActive(false);
    exp.gameObject().SetActive(false);

    auto& display = panel.gameObject().AddComponent<CargoUIController>();
    display.SetProgressImage(&fill);
    display.SetCargoText(&cargoText);
    display.SetFullWarningText(&warning);
    display.SetExpText(&exp);
    // This call also creates the coin layer and sets world.flyingCoins, so dropping it would lose
    // more than the setter.
    display.SetFlyingCurrency(&BuildFlyingCoins(scene, canvas, camera, content, world));
    display.SetCargoController(world.cargo);
    display.SetCurrencies(std::move(rows));
    display.SetCurrencySO(carried);
    world.cargoText = &cargoText;
}

// The fill covers the whole of its background, so resizing the back resizes the bar. Neither the
// text nor the fill amount is given a starting value here; both widgets are handed to
// HealthUIController.
void BuildHealthDisplay(engine::Scene& scene, engine::Canvas& canvas, World& world) {
    engine::Image& panel =
        widgets::Picture(scene, &canvas.transform(), "Health display",
                         Placement::At({0.5f, 1.0f}, {0.0f, -400.0f}, {340.0f, 64.0f}), PanelColor, "panel");
    engine::Image& back = widgets::Picture(scene, &panel.transform(), "Health bar back",
                                           Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {316.0f, 42.0f}),
                                           engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "bar");
    engine::Image& fill =
        widgets::Bar(scene, &back.transform(), "Health bar", Placement::Fill(), engine::Color(0.35f, 0.9f, 0.4f, 1.0f));
    engine::Text& text =
        widgets::Label(scene, &panel.transform(), "Health text", Placement::Fill(), "", 34.0f, engine::Color::White());
    auto& display = panel.gameObject().AddComponent<HealthUIController>();
    display.SetHealthController(world.health);
    display.SetHpText(&text);
    display.SetHpSlider(&fill);
}

} // namespace

// Has to run before BuildScreenLayout, which looks up the displays made here and records their
// built positions as the tall-screen layout.
void BuildHud(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera, const GameContent& content,
              World& world) {
    BuildCargoDisplay(scene, canvas, camera, content, world);
    BuildHealthDisplay(scene, canvas, world);
}

} // namespace game
