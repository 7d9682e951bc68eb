/*
 * Builds the main display once, widgets first and controllers after. BuildMainHud makes the top
 * bar and the extra panel, then BuildCurrencyRow puts a row for each listed currency except Exp
 * into one of the two and fits the panel's height to its rows. Two controllers, both on the top
 * bar's object, then receive pointers to the finished widgets. The soft currency's icon, the
 * currency row and the HUD controller are handed on through world.spending.
 */
#include "game/world/MainHudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MainUIController.h"
#include "game/ui/TopCurrencyUIController.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

using widgets::Placement;

const engine::Color BarColor(0.03f, 0.12f, 0.2f, 0.8f);
const engine::Color ExpColor(0.55f, 1.0f, 0.6f, 1.0f);
const engine::Color ButtonColor(0.1f, 0.45f, 0.75f, 1.0f);
const engine::Color ToggleColor(0.85f, 0.9f, 1.0f, 1.0f);

constexpr float TopBarHeight = 200.0f;
// Four entries starting at x = 20 end at 20 + 4 * 225 = 920, just short of the toggle at 935. A
// wider entry, or a fifth main currency, would run under the toggle.
constexpr float EntryWidth = 225.0f;
constexpr float EntryHeight = 64.0f;
constexpr float ExtraEntryHeight = 62.0f;

// Anchors and pivot all lie in the parent's top left corner, so `position` places the widget's own
// top left corner and a lower place has a more negative y.
Placement TopLeft(engine::Vector2 position, engine::Vector2 size) {
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, position, size};
}

// Makes one icon-and-amount row, with the amount at "0", and returns the type, text and parent
// object that the row's controller works with.
TopCurrencyUIItem Entry(engine::Scene& scene, engine::Transform& parent, const CurrencySO& currency,
                        const Placement& placement, World& world) {
    const HealthBarCurrencyTexts row = widgets::CurrencyRow(scene, &parent, std::string(ToString(currency.Type)),
                                                            placement, 52.0f, 40.0f, currency.CurrencySprite, "0");
    // A side effect of building the row: the soft currency's icon is noted for the rest of the
    // world. If the content lists no soft currency, softIcon keeps the value it had.
    if (currency.Type == CurrencyEnum::Soft) world.spending.softIcon = &row.PriceImage->transform();
    return {currency.Type, row.PriceText, row.Parent};
}

// The four main currencies in a row across the bottom of the top bar, the others in the extra
// panel below it, each in the order of the currency list.
TopCurrencyUIController& BuildCurrencyRow(engine::Scene& scene, engine::Transform& bar, engine::Transform& extras,
                                          const GameContent& content, World& world) {
    std::vector<TopCurrencyUIItem> entries;
    int mainCount = 0;
    int extraCount = 0;
    for (const CurrencySO& currency : content.currencies) {
        // Experience has its own bar and text in the top bar. Skipping it before either counter
        // moves leaves no empty place in the rows.
        if (currency.Type == CurrencyEnum::Exp) continue;
        if (TopCurrencyUIController::IsMainCurrency(currency.Type)) {
            // The counter is read before it grows, so the main entries stand at x = 20, 245, 470
            // and 695. From y = -118 they reach down to -182, inside the bar's 200.
            const float x = 20.0f + EntryWidth * static_cast<float>(mainCount++);
            entries.push_back(Entry(scene, bar, currency, TopLeft({x, -118.0f}, {EntryWidth, EntryHeight}), world));
        } else {
            // Rows go down from a margin of 10: y = -10, -72, -134 and so on.
            const float y = -10.0f - ExtraEntryHeight * static_cast<float>(extraCount++);
            entries.push_back(Entry(scene, extras, currency, TopLeft({16.0f, y}, {224.0f, ExtraEntryHeight}), world));
        }
    }
    auto& extrasRect = *extras.gameObject().GetComponent<engine::RectTransform>();
    // The width is kept and the height given at creation is replaced. Three extra currencies give
    // 20 + 3 * 62 = 206, which leaves 10 above the first row and 10 below the last; none gives 20.
    extrasRect.SetSizeDelta({extrasRect.SizeDelta().x, 20.0f + ExtraEntryHeight * static_cast<float>(extraCount)});
    auto& row = bar.gameObject().AddComponent<TopCurrencyUIController>();
    row.SetCurrencies(std::move(entries));
    return row;
}

} // namespace

void BuildMainHud(engine::Scene& scene, engine::Canvas& canvas, const GameContent& content, World& world) {
    engine::Transform* screen = &canvas.transform();
    engine::Image& bar = widgets::Picture(scene, screen, "Top bar",
                                          {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, TopBarHeight}},
                                          BarColor, "panel");
    // The badge covers y = -8 to -112, so it ends just above the main currency entries at -118. It
    // also ends at x = 124, left of the experience bar at 145.
    engine::Image& badge = widgets::Picture(scene, &bar.transform(), "Level badge",
                                            TopLeft({20.0f, -8.0f}, {104.0f, 104.0f}), ButtonColor, "circle");
    engine::Text& level =
        widgets::Label(scene, &badge.transform(), "Level", Placement::Fill(), "0", 54.0f, engine::Color::White());
    engine::Image& expBack =
        widgets::Picture(scene, &bar.transform(), "Exp bar back", TopLeft({145.0f, -38.0f}, {760.0f, 46.0f}),
                         engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "bar");
    engine::Image& expFill = widgets::Bar(scene, &expBack.transform(), "Exp bar", Placement::Fill(), ExpColor);
    expFill.SetFillAmount(0.0f);
    engine::Text& expText =
        widgets::Label(scene, &expBack.transform(), "Exp text", Placement::Fill(), "", 34.0f, engine::Color::White());

    // The toggle draws a plus while the extra panel is closed and a minus while it is open: its
    // bar is always shown, the upright stroke only while closed.
    const widgets::ButtonParts toggle =
        widgets::PressButton(scene, &bar.transform(), "Extra currencies", TopLeft({935.0f, -112.0f}, {120.0f, 76.0f}),
                             engine::Color(0.1f, 0.3f, 0.5f, 1.0f), "", 40.0f);
    // Has the same size and place as the toggle bar made below, so switching it on or off leaves
    // the drawn shape alone; the upright stroke makes the visible difference.
    engine::Image& minus = widgets::Picture(scene, &toggle.face->transform(), "Minus",
                                            Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 10.0f}), ToggleColor);
    engine::Image& plus = widgets::Picture(scene, &toggle.face->transform(), "Plus",
                                           Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 44.0f}), ToggleColor);
    // The closed state, which must match the extra panel being made inactive below. Change one and
    // the other has to follow.
    minus.SetEnabled(false);
    widgets::Picture(scene, &toggle.face->transform(), "Toggle bar",
                     Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 10.0f}), ToggleColor);
    // Hangs from the screen's top right corner, 10 in from the side and 10 below the top bar. The
    // height of 100 only lasts until BuildCurrencyRow sets the real one.
    engine::Image& extras = widgets::Picture(scene, screen, "Extra currency panel",
                                             {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -TopBarHeight - 10.0f},
                                              {250.0f, 100.0f}},
                                             BarColor, "panel");
    extras.gameObject().SetActive(false);
    world.spending.topCurrency = &BuildCurrencyRow(scene, bar.transform(), extras.transform(), content, world);

    // The left-hand buttons are stacked with gaps of 15 below the top bar: this one covers y =
    // -220 to -330, the exchange button -345 to -455 and the developer button -470 to -560. A
    // change of one height means moving those under it.
    const widgets::ButtonParts shop = widgets::PressButton(scene, screen, "Upgrades shop button",
                                                           TopLeft({20.0f, -TopBarHeight - 20.0f}, {230.0f, 110.0f}),
                                                           ButtonColor, "Upgrades", 42.0f);
    const widgets::ButtonParts exchange = widgets::PressButton(
        scene, screen, "Currency shop button", TopLeft({20.0f, -TopBarHeight - 145.0f}, {230.0f, 110.0f}),
        engine::Color(0.55f, 0.3f, 0.75f, 1.0f), "Exchange", 42.0f);
    const widgets::ButtonParts test = widgets::PressButton(scene, screen, "Developer button",
                                                           TopLeft({20.0f, -TopBarHeight - 270.0f}, {230.0f, 90.0f}),
                                                           engine::Color(0.6f, 0.15f, 0.15f, 1.0f), "Test +1M", 34.0f);
    // A player never sees it; the command shows it when asked for developer tools.
    test.face->gameObject().SetActive(false);

    // Under the submarine on a tall screen, so that the station pointer's read-out over it stays
    // clear; the screen layout lifts it over the submarine on a wide one.
    engine::Text& levelUp = widgets::Label(scene, screen, "Level up notice",
                                           Placement::At({0.5f, 0.5f}, {0.0f, -200.0f}, {900.0f, 100.0f}), "LEVEL UP!",
                                           88.0f, engine::Color(1.0f, 0.85f, 0.25f, 1.0f));
    levelUp.gameObject().SetActive(false);

    // Sits on the top bar, which stays active here, and not on the panel or the notice, which both
    // start inactive.
    auto& hud = bar.gameObject().AddComponent<MainUIController>();
    hud.SetLevelText(&level);
    hud.SetExpText(&expText);
    hud.SetLevelUpText(&levelUp);
    hud.SetExpProgressImage(&expFill);
    // The order matters: the image for the closed panel comes first, the one for the open panel
    // second.
    hud.SetToggleImages(&plus, &minus);
    hud.SetAnimationImage(shop.face->gameObject().GetComponent<engine::RectTransform>());
    hud.SetAdditivePanel(&extras.gameObject());
    // The developer button is connected although its object is inactive, so showing it later needs
    // no more wiring.
    hud.SetButtons(shop.button, exchange.button, toggle.button, test.button);
    world.spending.mainUI = &hud;
}

} // namespace game
