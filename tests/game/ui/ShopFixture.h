/*
 * Builds shop items out of bare widgets for tests that need the progress managers and a canvas.
 * ShopFixture makes the screen as it is constructed; MakeItem then puts an item under it, wires
 * the item's setters and leaves pointers to the parts in the caller's ItemWidgets. Starting the
 * scene is left to the caller.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/HealthBarCurrencyTexts.h"
#include "tests/game/managers/ProgressFixture.h"

#include <string>
#include <vector>

namespace gametest {

/// Bare widgets of one shop item: texts, a buy button with its face, a block panel, and optional
/// extra-price slots under an extra panel.
struct ItemWidgets {
    // Null until MakeItem fills them. The scene owns the objects, so the pointers must not be used
    // after it is gone.
    engine::GameObject* root = nullptr;
    engine::Text* description = nullptr;
    engine::Text* level = nullptr;
    engine::Text* cost = nullptr;
    engine::Button* buy = nullptr;
    engine::Image* face = nullptr;
    engine::GameObject* block = nullptr;
    engine::GameObject* extraPanel = nullptr;
    std::vector<game::HealthBarCurrencyTexts> slots;
};

/// The progress managers and a shown canvas to put shop screens on.
struct ShopFixture : ProgressFixture {
    using ProgressFixture::ProgressFixture;

    // The initializer can use the scene because base classes are constructed before members.
    engine::GameObject& screen = MakeScreen();

    engine::GameObject& MakeScreen() {
        engine::GameObject& object = scene.CreateGameObject("screen");
        object.AddComponent<engine::Canvas>();
        return object;
    }

    template <class T> T& Widget(engine::GameObject& parent, const std::string& name) {
        return scene.CreateGameObject(name, &parent.transform()).AddComponent<T>();
    }

    /// An item of type `Item` selling `type`, named "Speed", with `slots` extra-price slots.
    template <class Item> Item& MakeItem(game::ModifiersEnum type, ItemWidgets& widgets, int slots = 0) {
        engine::GameObject& root = scene.CreateGameObject("item", &screen.transform());
        widgets.root = &root;
        widgets.description = &Widget<engine::Text>(root, "description");
        widgets.level = &Widget<engine::Text>(root, "level");
        widgets.cost = &Widget<engine::Text>(root, "cost");
        // The face and the button share one object, so the image being recoloured is the button's
        // own.
        widgets.face = &Widget<engine::Image>(root, "buy");
        widgets.buy = &widgets.face->gameObject().AddComponent<engine::Button>();
        widgets.block = &scene.CreateGameObject("block", &root.transform());
        // Created even when `slots` is 0; it is then simply empty.
        widgets.extraPanel = &scene.CreateGameObject("extras", &root.transform());
        for (int i = 0; i < slots; ++i) {
            engine::GameObject& slot = scene.CreateGameObject("slot", &widgets.extraPanel->transform());
            // Slots are appended, so an ItemWidgets used for a second item would still hold the
            // first one's slots.
            widgets.slots.push_back({&slot, &Widget<engine::Text>(slot, "amount"), &Widget<engine::Image>(slot, "icon")});
        }
        // The extra panel and slots are not passed to the item here; a test that needs them hands
        // them over from `widgets`.
        Item& item = root.AddComponent<Item>();
        item.SetModelType(type);
        item.SetDescription("Speed");
        item.SetPurchaseButton(widgets.buy);
        item.SetLevelText(widgets.level);
        item.SetDescriptionText(widgets.description);
        item.SetCostText(widgets.cost);
        item.SetBlockButtonImage(widgets.face);
        item.SetBlockPanel(widgets.block);
        item.SetColors(engine::Color::Green(), engine::Color::Gray());
        return item;
    }

    // Goes through the stats manager rather than the stored data, so displays listening for
    // currency changes react as in play.
    void Give(game::CurrencyEnum currency, int32_t amount) { stats.AddCurrency({{currency, amount}}); }
};

} // namespace gametest
