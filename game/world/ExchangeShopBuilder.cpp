/*
 * Turns a fixed table of offers into the exchange panel. BuildExchangeShop sizes the panel from
 * the table, creates the screen and its controller, then has BuildOffer make one grid cell per
 * row, in table order. A cell carries its widgets and the model that holds the offer, and the
 * controller receives the models as one list. world.spending.mainUI is read during the call, so
 * the main HUD has to be there first; the finished controller is left in
 * world.spending.exchangeShop.
 */
#include "game/world/ExchangeShopBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UpgradeIcons.h"
#include "game/ui/CurrencyShopItemModel.h"
#include "game/ui/CurrencyShopUIController.h"
#include "game/world/ShopItemBuilder.h"
#include "game/world/ShopScreenBuilder.h"
#include "game/world/UiColors.h"

namespace game {
namespace {

using widgets::Placement;

constexpr float PanelWidth = 1000.0f;
// Three cells of 300 take 900 of the panel's 1000 units, leaving 100 for gaps and margins.
constexpr float CellWidth = 300.0f;
constexpr int Columns = 3;
// Used for the cells' places, the panel's height and the fonts alike, so the grid and the panel
// stay in step when it changes.
constexpr ShopItemStyle OfferStyle{290.0f, 240.0f, 84.0f, 32.0f, 28.0f, 38.0f, true};
const engine::Color ButtonColor(0.55f, 0.3f, 0.75f, 1.0f);

struct OfferEntry {
    OpenTypeEnum reward;
    // Empty marks a currency offer; another value picks the upgrade icon and goes to the model
    // with the reward.
    ModifiersEnum bonus;
    CurrencyEnum shown; ///< the icon over the offer
    const char* description;
};

// The position in the table gives the grid place and the number in the object's name, so the first
// row becomes "Offer 1". Rows can be added without touching the height, which follows the table's
// size.
constexpr OfferEntry Offers[] = {
    {OpenTypeEnum::Soft, ModifiersEnum::Empty, CurrencyEnum::Soft, ""},
    {OpenTypeEnum::Soft_Medium, ModifiersEnum::Empty, CurrencyEnum::Soft, ""},
    {OpenTypeEnum::Soft_Big, ModifiersEnum::Empty, CurrencyEnum::Soft, ""},
    {OpenTypeEnum::Secondary, ModifiersEnum::Empty, CurrencyEnum::Secondary_Big, ""},
    {OpenTypeEnum::Secondary_Medium, ModifiersEnum::Empty, CurrencyEnum::Secondary_Big, ""},
    {OpenTypeEnum::Secondary_Big, ModifiersEnum::Empty, CurrencyEnum::Secondary_Big, ""},
    {OpenTypeEnum::ExpBonus, ModifiersEnum::Bonus_Exp_Income, CurrencyEnum::Exp, "Exp"},
    {OpenTypeEnum::CatchingPowerBonus, ModifiersEnum::Bonus_Catching_Speed, CurrencyEnum::Exp, "Catch"},
    {OpenTypeEnum::ResourcesBonus, ModifiersEnum::Bonus_Resources_Income, CurrencyEnum::Soft, "Income"},
};

// The model is added last because it takes pointers to the button and texts made before it. The
// returned reference is to a component on the cell's own object, so it is good only as long as
// that object lives.
CurrencyShopItemModel& BuildOffer(engine::Scene& scene, engine::Transform& panel, const GameContent& content,
                                  const OfferEntry& entry, int index) {
    const Placement place = ShopGridPlace(index, Columns, ScreenContentTop, CellWidth, OfferStyle);
    engine::Image& cell = widgets::Picture(scene, &panel, "Offer " + std::to_string(index + 1), place, colors::Row, "panel");
    engine::Transform* area = &cell.transform();
    // A currency offer shows what it pays, a bonus the symbol of what it raises.
    const std::string picture = entry.bonus != ModifiersEnum::Empty ? std::string(art::UpgradeIcon(entry.bonus))
                                                                    : CurrencySprite(content, entry.shown);
    engine::Image& disc = widgets::Picture(scene, area, "Reward back",
                                           Placement::At({0.5f, 1.0f}, {0.0f, -10.0f}, {84.0f, 84.0f}), colors::IconBack,
                                           "circle");
    widgets::Picture(scene, &disc.transform(), "Reward icon",
                     {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-16.0f, -16.0f}}, engine::Color::White(),
                     picture);
    engine::Text& description =
        widgets::Label(scene, area, "Description", Placement::At({0.5f, 1.0f}, {0.0f, -98.0f}, {CellWidth - 24.0f, 48.0f}),
                       "", OfferStyle.descriptionFont, engine::Color::White());
    // Without wrapping, a long description shrinks on its one line instead of running into the
    // level line below.
    description.wordWrapping = false;
    description.shrinkToFit = true;
    engine::Text& level =
        widgets::Label(scene, area, "Level", Placement::At({0.5f, 1.0f}, {0.0f, -146.0f}, {CellWidth - 24.0f, 36.0f}), "",
                       OfferStyle.levelFont, colors::Note);
    const widgets::ButtonParts buy = widgets::PressButton(
        scene, area, "Buy", Placement::At({0.5f, 0.0f}, {0.0f, 14.0f}, {OfferStyle.buttonWidth, OfferStyle.buttonHeight}),
        ButtonColor, "", OfferStyle.priceFont);
    // The label stretches over the button, 56 units narrower and shifted 24 to the right. It
    // therefore starts 52 units from the left edge and ends 4 before the right one, leaving the
    // left side to the price icon.
    buy.label->gameObject().GetComponent<engine::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                                                        {24.0f, 0.0f}, {-56.0f, 0.0f});
    widgets::Picture(scene, &buy.face->transform(), "Price icon", Placement::At({0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f}),
                     engine::Color::White(), CurrencySprite(content, CurrencyEnum::Hard));
    auto& offer = cell.gameObject().AddComponent<CurrencyShopItemModel>();
    offer.SetMainButton(buy.button);
    offer.SetTexts(buy.label, &description, &level);
    offer.SetButtonLook(buy.face, ButtonColor, colors::Blocked);
    offer.SetDescription(entry.description);
    // The price is in Hard for all offers, which is why the icon above is fixed too; change both
    // together.
    offer.SetOffer(OpenTypeEnum::Hard, entry.reward, entry.bonus);
    return offer;
}

} // namespace

void BuildExchangeShop(engine::Scene& scene, const GameContent& content, World& world) {
    const float height = ScreenContentTop + ShopGridHeight(static_cast<int>(std::size(Offers)), Columns, OfferStyle) +
                         ScreenContentBottom;
    const ShopScreen screen = BuildShopScreen(scene, "Exchange shop", "Exchange", {PanelWidth, height});
    auto& shop = screen.panel->gameObject().AddComponent<CurrencyShopUIController>();
    shop.SetMainUIController(world.spending.mainUI);
    shop.SetCanvas(screen.canvas);
    shop.SetCloseButtons(screen.close, screen.close2);
    std::vector<CurrencyShopItemModel*> offers;
    for (size_t i = 0; i < std::size(Offers); ++i)
        offers.push_back(&BuildOffer(scene, screen.panel->transform(), content, Offers[i], static_cast<int>(i)));
    shop.SetModels(std::move(offers));
    world.spending.exchangeShop = &shop;
}

} // namespace game
