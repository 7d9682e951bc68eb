/*
 * Builds the pool of fish health bars: a set number of ready bars under one full-canvas rect, plus
 * a template that makes more through the same BuildBar. The currency icons are gathered once as
 * pointers into content.currencies and shared by both, so the content must stay in place for as
 * long as the template may run. BuildBar makes the widgets first and then hands their addresses to
 * the bar's FishHealthbar.
 */
#include "game/world/HealthBarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/FishHelthbarPoolManager.h"
#include "game/ui/FishHealthbar.h"
#include "game/ui/FloatingUIElement.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

using widgets::Placement;

// Reward slots per bar: no fish kind gives more currencies than this.
constexpr int RewardSlots = 3;
constexpr float BarOffsetUnits = 2.5f;

// Keeps the order of the currency list. The pointers go stale if that list is later resized or
// destroyed.
std::vector<const CurrencySO*> IconsOf(const GameContent& content) {
    std::vector<const CurrencySO*> icons;
    // The loop variable has to be a reference: the address of a copy would dangle after each pass.
    for (const CurrencySO& icon : content.currencies)
        icons.push_back(&icon);
    return icons;
}

// One bar: the fill over its background, reward slots below, and the floating experience text.
engine::GameObject& BuildBar(engine::Scene& scene, engine::Transform* parent,
                             const std::vector<const CurrencySO*>& icons) {
    engine::RectTransform& root =
        widgets::Rect(scene, parent, "Health bar", Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 110.0f}));
    engine::GameObject& bar = root.gameObject();
    engine::RectTransform& inner = widgets::Rect(scene, &root.transform(), "Inner", Placement::Fill());
    engine::Image& back = widgets::Picture(scene, &inner.transform(), "Back",
                                           Placement::At({0.5f, 1.0f}, {0.0f, -10.0f}, {220.0f, 28.0f}),
                                           engine::Color(0.05f, 0.1f, 0.15f, 0.8f));
    engine::Image& fill =
        widgets::Bar(scene, &back.transform(), "Fill", Placement::Fill(), engine::Color(0.95f, 0.3f, 0.25f, 1.0f));
    std::vector<HealthBarCurrencyTexts> slots;
    for (int i = 0; i < RewardSlots; ++i) {
        // Centres three slots on the bar: i = 0, 1, 2 gives x = -76, 0, 76, and slots 72 wide
        // leave a gap of 4. The 1.0f is the middle index, so it must change together with
        // RewardSlots.
        const float x = (static_cast<float>(i) - 1.0f) * 76.0f;
        const HealthBarCurrencyTexts slot =
            widgets::CurrencyRow(scene, &inner.transform(), "Reward " + std::to_string(i + 1),
                                 Placement::At({0.5f, 0.0f}, {x, 30.0f}, {72.0f, 36.0f}), 28.0f, 26.0f);
        // Slots show only when a fish's rewards fill them.
        slot.Parent->SetActive(false);
        slots.push_back(slot);
    }
    // Hangs from the root beside Inner, not under it, so switching Inner off does not hide this
    // text.
    engine::Text& exp =
        widgets::Label(scene, &root.transform(), "Exp", Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 48.0f}), "",
                       40.0f, engine::Color(0.55f, 1.0f, 0.6f, 1.0f));
    bar.AddComponent<FloatingUIElement>();
    FishHealthbar& healthbar = bar.AddComponent<FishHealthbar>();
    healthbar.SetInnerObject(&inner.gameObject());
    healthbar.SetFilledImage(&fill);
    healthbar.SetBackImage(&back);
    healthbar.SetExpText(&exp);
    healthbar.SetPricesUI(std::move(slots));
    healthbar.SetCurrencySO(icons);
    return bar;
}

} // namespace

FishHelthbarPoolManager& BuildHealthBarPool(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera,
                                            const GameContent& content) {
    engine::RectTransform& poolRect = widgets::Rect(scene, &canvas.transform(), "Fish health bars", Placement::Fill());
    const std::vector<const CurrencySO*> icons = IconsOf(content);
    std::vector<FishHealthbar*> bars;
    // A size of zero or less makes no bars in advance and leaves them all to the template.
    for (int32_t i = 0; i < content.world.healthBarPoolSize; ++i) {
        bars.push_back(BuildBar(scene, &poolRect.transform(), icons).GetComponent<FishHealthbar>());
    }
    auto& pool = poolRect.gameObject().AddComponent<FishHelthbarPoolManager>();
    pool.SetCanvasRect(canvas.gameObject().GetComponent<engine::RectTransform>());
    pool.SetCamera(&camera);
    pool.SetOffset(BarOffsetUnits);
    pool.SetHealthbars(std::move(bars));
    // Extra bars are built at the top and put under the pool by Instantiate.
    pool.SetHealthTemplate(
        [icons](engine::Scene& target) -> engine::GameObject& { return BuildBar(target, nullptr, icons); });
    return pool;
}

} // namespace game
