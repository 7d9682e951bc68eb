#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <string>

namespace uitest {

using engine::Vector2;

/// A started scene on a 540 x 960 screen (canvas scale 0.5: canvas units are twice the pixels) with
/// helpers that build widgets and press the screen the way the backend would.
class UiTestScene {
public:
    UiTestScene() { scene.Start(); }

    /// A root overlay canvas filling the screen.
    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    /// A widget centred on `center` (canvas units from the parent's centre) of `size`.
    engine::RectTransform& MakeWidget(engine::GameObject& parent, const std::string& name, Vector2 center,
                                      Vector2 size) {
        engine::GameObject& object = scene.CreateGameObject(name, &parent.transform());
        return object.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
    }
    engine::RectTransform& MakeWidget(engine::Component& parent, const std::string& name, Vector2 center,
                                      Vector2 size) {
        return MakeWidget(parent.gameObject(), name, center, size);
    }

    /// A button with an image, counting its clicks into `clicks`.
    engine::Button& MakeButton(engine::Component& parent, const std::string& name, Vector2 center, Vector2 size,
                               int& clicks) {
        engine::RectTransform& rect = MakeWidget(parent, name, center, size);
        rect.gameObject().AddComponent<engine::Image>();
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        button.onClick.Add([&clicks] { ++clicks; });
        return button;
    }

    /// Presses at a screen point in one frame and releases there in the next.
    void Tap(Vector2 screenPoint) {
        Press(screenPoint);
        Release(screenPoint);
    }
    void Press(Vector2 screenPoint, int id = engine::PointerState::MouseId) {
        engine::InputState input = ui.Input();
        input.pointers = {engine::InputState::Press(screenPoint, id)};
        ui.SetInput(input);
        scene.Tick(Dt);
    }
    void Hold(Vector2 screenPoint, int id = engine::PointerState::MouseId) {
        engine::InputState input = ui.Input();
        input.pointers = {engine::InputState::Hold(screenPoint, id)};
        ui.SetInput(input);
        scene.Tick(Dt);
    }
    void Release(Vector2 screenPoint, int id = engine::PointerState::MouseId) {
        engine::InputState input = ui.Input();
        input.pointers = {engine::InputState::Release(screenPoint, id)};
        ui.SetInput(input);
        scene.Tick(Dt);
    }

    /// Screen pixel of a canvas point on the default screen (centre 270, 480; half a pixel per unit).
    static Vector2 Screen(Vector2 canvasPoint) { return Vector2(270.0f, 480.0f) + canvasPoint * 0.5f; }

    static constexpr float Dt = 1.0f / 60.0f;
    engine::Scene scene;
    engine::UISystem& ui = engine::UISystem::Of(scene);
};

} // namespace uitest
