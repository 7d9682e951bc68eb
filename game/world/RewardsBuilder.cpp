/*
 * Builds the reward widgets on two screen canvases that share one sorting order, and wires them to
 * the controllers that run them. BuildRewards makes the warnings first, because the gift manager
 * is handed their controller, and the offer last. Each builder lays out its widgets, switches them
 * off, and passes their addresses to a controller that sits on an object outside the hidden parts.
 * The scene holds the objects; World gets plain pointers to the finished controllers, through
 * which other code such as the screen opener reaches them.
 */
#include "game/world/RewardsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/DailyGiftManager.h"
#include "game/ui/RewardUIController.h"
#include "game/ui/TopWarningsUIController.h"
#include "game/world/ScreenBuilder.h"
#include "game/world/ShopItemBuilder.h"
#include "game/world/ShopScreenBuilder.h"
#include "game/world/UiColors.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

using widgets::Placement;

// Above the HUD, below the shop screens, which cover them while open.
constexpr int RewardsSortingOrder = 5;
// The notice waits off the right edge and slides in to the middle.
constexpr float NoticeRestX = 900.0f;

// Both canvases get their order here, so the warnings and the offer stay in the same layer between
// the HUD and the shops.
engine::Canvas& RewardsCanvas(engine::Scene& scene, const char* name) {
    engine::Canvas& canvas = BuildScreenCanvas(scene);
    canvas.gameObject().name = name;
    canvas.sortingOrder = RewardsSortingOrder;
    return canvas;
}

// The notice and the banner hang side by side on one canvas and are switched separately, so either
// can show without the other.
TopWarningsUIController& BuildTopWarnings(engine::Scene& scene, const GameContent& content) {
    engine::Canvas& canvas = RewardsCanvas(scene, "Top warnings");
    // Centred on its x, the notice spans 900 - 210 = 690 to 1110 units right of the canvas's
    // middle. A wider notice needs a larger NoticeRestX, or its left edge would show at rest.
    engine::Image& notice =
        widgets::Picture(scene, &canvas.transform(), "Reward notice",
                         Placement::At({0.5f, 1.0f}, {NoticeRestX, -430.0f}, {420.0f, 120.0f}), colors::Panel, "panel");
    auto& noticeOpacity = notice.gameObject().AddComponent<engine::CanvasGroup>();
    // The notice is only to be read, so presses go through it to whatever lies under it while it
    // slides past.
    noticeOpacity.blocksRaycasts = false;
    widgets::Picture(scene, &notice.transform(), "Icon", Placement::At({0.0f, 0.5f}, {70.0f, 0.0f}, {84.0f, 84.0f}),
                     engine::Color::White(), CurrencySprite(content, CurrencyEnum::Hard));
    engine::Text& count = widgets::Label(scene, &notice.transform(), "Count",
                                         Placement::At({0.0f, 0.5f}, {260.0f, 0.0f}, {260.0f, 100.0f}), "", 64.0f,
                                         colors::Title);
    notice.gameObject().SetActive(false);

    engine::Image& banner =
        widgets::Picture(scene, &canvas.transform(), "Adverts not ready",
                         Placement::At({0.5f, 1.0f}, {0.0f, -560.0f}, {820.0f, 190.0f}), colors::Panel, "panel");
    // Unlike the notice, the banner takes the presses that land on it, so they don't reach the
    // widgets below.
    banner.raycastTarget = true;
    auto& bannerOpacity = banner.gameObject().AddComponent<engine::CanvasGroup>();
    widgets::Label(scene, &banner.transform(), "Text", Placement::At({0.5f, 1.0f}, {0.0f, -55.0f}, {780.0f, 70.0f}),
                   "No advert is ready yet. Try again soon!", 40.0f, engine::Color::White());
    const widgets::ButtonParts close =
        widgets::PressButton(scene, &banner.transform(), "Close", Placement::At({0.5f, 0.0f}, {0.0f, 20.0f}, {220.0f, 70.0f}),
                             colors::Close, "OK", 40.0f);
    banner.gameObject().SetActive(false);

    // The controller sits on the canvas's object and not on the notice or the banner, since both
    // of those start inactive and a component on them would be inactive too.
    auto& warnings = canvas.gameObject().AddComponent<TopWarningsUIController>();
    warnings.SetWarning(notice.gameObject().GetComponent<engine::RectTransform>(), &noticeOpacity, &count);
    warnings.SetAdsNotReady(banner.gameObject().GetComponent<engine::RectTransform>(), &bannerOpacity, close.button);
    return warnings;
}

// Builds the offer button, then the panel it leads to, both under one canvas, and joins them in a
// controller. It reads world.remoteConfigs, so that must be filled in before the call.
RewardUIController& BuildRewardOffer(engine::Scene& scene, const GameContent& content, World& world) {
    engine::Canvas& canvas = RewardsCanvas(scene, "Reward offer");
    const std::string soft = CurrencySprite(content, CurrencyEnum::Soft);

    // The offer: a button at the right edge with the bonus and the time it stays.
    engine::RectTransform& offer =
        widgets::Rect(scene, &canvas.transform(), "Offer", Placement::At({1.0f, 0.5f}, {-130.0f, 120.0f}, {220.0f, 250.0f}));
    // The button fills the offer and has an empty caption, because its texts are separate labels.
    // They hang on the button's face, so they move with it.
    const widgets::ButtonParts button =
        widgets::PressButton(scene, &offer.transform(), "Offer button", Placement::Fill(), colors::Buy, "", 36.0f);
    // Placements name each widget's top (or bottom) edge, from the button's.
    engine::Image& picture = widgets::Picture(scene, &button.face->transform(), "Picture",
                                              Placement::At({0.5f, 1.0f}, {0.0f, -15.0f}, {90.0f, 90.0f}),
                                              engine::Color::White(), soft);
    widgets::Label(scene, &button.face->transform(), "Free", Placement::At({0.5f, 1.0f}, {0.0f, -108.0f}, {200.0f, 40.0f}),
                   "Free!", 36.0f, engine::Color::White());
    // The rows are a tight fit in the 250 unit height: "Free" ends 108 + 40 = 148 below the top,
    // which is 102 above the bottom, and this label reaches 48 + 50 = 98. Only 4 units are left
    // between them.
    engine::Text& amount = widgets::Label(scene, &button.face->transform(), "Amount",
                                          Placement::At({0.5f, 0.0f}, {0.0f, 48.0f}, {200.0f, 50.0f}), "", 44.0f, colors::Title);
    engine::Image& back = widgets::Picture(scene, &button.face->transform(), "Countdown back",
                                           Placement::At({0.5f, 0.0f}, {0.0f, 18.0f}, {180.0f, 18.0f}),
                                           engine::Color(0.0f, 0.0f, 0.0f, 0.5f), "bar");
    // The bar is a child of its dark back and fills it, so resizing the back resizes the countdown
    // as well.
    engine::Image& slider =
        widgets::Bar(scene, &back.transform(), "Countdown", Placement::Fill(), engine::Color(1.0f, 0.9f, 0.4f, 1.0f));
    offer.gameObject().SetActive(false);

    // The panel: the bonus and the watch button, inside the offer's canvas so it hides with it.
    const ShopScreen panel = BuildShopScreen(scene, "Reward panel", "Free coins", {760.0f, 680.0f});
    panel.canvas->transform().SetParent(&canvas.transform(), false);
    // The panel has two switches. Its canvas component is turned on once here, and from then on
    // the active state of its object, handed over in SetRewardPanel, decides whether it shows.
    panel.canvas->SetEnabled(true);
    widgets::Picture(scene, &panel.panel->transform(), "Icon", Placement::At({0.5f, 1.0f}, {-110.0f, -210.0f}, {110.0f, 110.0f}),
                     engine::Color::White(), soft);
    engine::Text& reward = widgets::Label(scene, &panel.panel->transform(), "Amount",
                                          Placement::At({0.5f, 1.0f}, {60.0f, -210.0f}, {260.0f, 100.0f}), "", 72.0f,
                                          colors::Title);
    const widgets::ButtonParts watch =
        widgets::PressButton(scene, &panel.panel->transform(), "Watch advert",
                             Placement::At({0.5f, 0.0f}, {0.0f, 175.0f}, {480.0f, 120.0f}), colors::Buy, "Watch advert", 48.0f);
    panel.canvas->gameObject().SetActive(false);
    // The whole offer starts hidden by its canvas, on top of the offer and the panel being
    // inactive, so all of these must be switched on before the panel can be seen.
    canvas.SetEnabled(false);

    // The controller has an object of its own, outside the canvas it is given, so hiding the
    // canvas or its children leaves it active.
    auto& controller = scene.CreateGameObject("Reward offer controller").AddComponent<RewardUIController>();
    controller.SetCanvas(&canvas);
    controller.SetRemoteConfigs(world.remoteConfigs);
    // The shop screen comes with two close buttons, and both are passed on so that either can
    // dismiss the panel.
    controller.SetRewardPanel(&panel.canvas->gameObject(), &reward, watch.button, panel.close, panel.close2);
    controller.SetEnterToRewardPanel(&offer.gameObject(), button.button, &amount, &slider, &picture.transform());
    return controller;
}

} // namespace

void BuildRewards(engine::Scene& scene, const GameContent& content, const engine::Clock* clock,
                  engine::PreferenceStore* store, World& world) {
    // Made before the gift manager, which needs the controller's address below.
    TopWarningsUIController& warnings = BuildTopWarnings(scene, content);
    auto& gift = scene.CreateGameObject("Daily gift").AddComponent<DailyGiftManager>();
    gift.SetWarningsUI(&warnings);
    gift.SetOneTimeRewardPrice(content.world.dailyGiftHard);
    gift.SetClock(clock);
    gift.SetStore(store);
    world.topWarnings = &warnings;
    world.dailyGift = &gift;
    // Set only once the offer is fully wired; until then a reader of World finds whatever the
    // pointer held before.
    world.rewardOffer = &BuildRewardOffer(scene, content, world);
}

} // namespace game
