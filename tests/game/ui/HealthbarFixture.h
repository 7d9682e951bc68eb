#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data-assets/CurrencySO.h"
#include "game/managers/FishHelthbarPoolManager.h"
#include "game/ui/FishHealthbar.h"
#include "game/ui/FloatingUIElement.h"

#include <string>
#include <vector>

namespace gametest {

/// Icons for Soft ("coin") and Secondary_Small ("pearl"); other currencies have none.
inline const std::vector<const game::CurrencySO*>& TestIcons() {
    static const game::CurrencySO soft{game::CurrencyEnum::Soft, "coin"};
    static const game::CurrencySO pearl{game::CurrencyEnum::Secondary_Small, "pearl"};
    static const std::vector<const game::CurrencySO*> icons{&soft, &pearl};
    return icons;
}

/// A bar template: the bar object (RectTransform, FishHealthbar, FloatingUIElement) with an inner
/// object holding the fill, the back and `slots` reward rows, and the experience text beside it.
inline engine::ObjectTemplate HealthbarTemplate(int slots) {
    return [slots](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("health bar");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({120.0f, 30.0f});
        root.AddComponent<game::FloatingUIElement>();
        auto& bar = root.AddComponent<game::FishHealthbar>();
        engine::GameObject& inner = scene.CreateGameObject("inner", &root.transform());
        inner.AddComponent<engine::RectTransform>();
        engine::GameObject& back = scene.CreateGameObject("back", &inner.transform());
        back.AddComponent<engine::RectTransform>();
        auto& backImage = back.AddComponent<engine::Image>();
        engine::GameObject& fill = scene.CreateGameObject("fill", &inner.transform());
        fill.AddComponent<engine::RectTransform>();
        auto& fillImage = fill.AddComponent<engine::Image>();
        fillImage.type = engine::Image::Type::Filled;
        // Authored as an idle bar looks: the fill and its back appear with the content.
        fillImage.SetEnabled(false);
        backImage.SetEnabled(false);
        std::vector<game::HealthBarCurrencyTexts> rows;
        for (int i = 0; i < slots; ++i) {
            engine::GameObject& row = scene.CreateGameObject("row " + std::to_string(i), &inner.transform());
            row.AddComponent<engine::RectTransform>();
            row.SetActive(false);
            engine::GameObject& icon = scene.CreateGameObject("icon", &row.transform());
            icon.AddComponent<engine::RectTransform>();
            engine::GameObject& amount = scene.CreateGameObject("amount", &row.transform());
            amount.AddComponent<engine::RectTransform>();
            rows.push_back({&row, &amount.AddComponent<engine::Text>(), &icon.AddComponent<engine::Image>()});
        }
        engine::GameObject& exp = scene.CreateGameObject("exp", &root.transform());
        exp.AddComponent<engine::RectTransform>();
        bar.SetInnerObject(&inner);
        bar.SetFilledImage(&fillImage);
        bar.SetBackImage(&backImage);
        bar.SetExpText(&exp.AddComponent<engine::Text>());
        bar.SetPricesUI(std::move(rows));
        bar.SetCurrencySO(TestIcons());
        return root;
    };
}

/// A screen canvas, a camera at (0, 0, -10) looking along +z, and (on request) a bar pool at the
/// canvas centre, so a bar's local position is its canvas point.
struct HealthbarStage {
    engine::Scene& scene;
    engine::Canvas& canvas;
    engine::Camera& camera;

    explicit HealthbarStage(engine::Scene& s)
        : scene(s), canvas(MakeCanvas(s)), camera(s.CreateGameObject("camera").AddComponent<engine::Camera>()) {
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    }

    engine::RectTransform& CanvasRect() const { return *canvas.GetComponent<engine::RectTransform>(); }

    /// A pool with `prebuilt` bars made in advance and a template of the same bars.
    game::FishHelthbarPoolManager& MakePool(int prebuilt, int slots = 2, float offset = 1.0f) {
        engine::GameObject& root = scene.Instantiate(
            [&](engine::Scene& sc) -> engine::GameObject& {
                engine::GameObject& object = sc.CreateGameObject("bar pool");
                object.AddComponent<engine::RectTransform>();
                auto& pool = object.AddComponent<game::FishHelthbarPoolManager>();
                std::vector<game::FishHealthbar*> bars;
                for (int i = 0; i < prebuilt; ++i) {
                    engine::GameObject& bar = HealthbarTemplate(slots)(sc);
                    bar.transform().SetParent(&object.transform(), false);
                    bars.push_back(bar.GetComponent<game::FishHealthbar>());
                }
                pool.SetCanvasRect(&CanvasRect());
                pool.SetCamera(&camera);
                pool.SetHealthTemplate(HealthbarTemplate(slots));
                pool.SetHealthbars(std::move(bars));
                pool.SetOffset(offset);
                return object;
            },
            &canvas.transform());
        return *root.GetComponent<game::FishHelthbarPoolManager>();
    }

private:
    static engine::Canvas& MakeCanvas(engine::Scene& s) {
        engine::GameObject& object = s.CreateGameObject("fish canvas");
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Canvas>();
    }
};

} // namespace gametest
