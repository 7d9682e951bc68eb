#include "game/world/ShopScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelFitter.h"
#include "game/world/ScreenBuilder.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

using widgets::Placement;

// Screens draw over the HUD (order 0) and the fish health bars.
constexpr int ScreenSortingOrder = 10;
const engine::Color BackdropColor(0.0f, 0.02f, 0.05f, 0.6f);
const engine::Color PanelColor(0.05f, 0.16f, 0.26f, 0.97f);
const engine::Color CloseColor(0.75f, 0.25f, 0.25f, 1.0f);

} // namespace

ShopScreen BuildShopScreen(engine::Scene& scene, const std::string& name, const std::string& title,
                           engine::Vector2 panelSize) {
    engine::Canvas& canvas = BuildScreenCanvas(scene);
    canvas.gameObject().name = name;
    canvas.sortingOrder = ScreenSortingOrder;
    engine::Image& backdrop =
        widgets::Picture(scene, &canvas.transform(), "Backdrop", Placement::Fill(), BackdropColor);
    backdrop.raycastTarget = true;
    engine::Image& panel = widgets::Picture(scene, &canvas.transform(), "Panel",
                                            Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, panelSize), PanelColor, "panel");
    panel.raycastTarget = true;
    // Authored for a tall screen; on a wide one it shrinks to fit.
    panel.gameObject().AddComponent<PanelFitter>();
    widgets::Label(scene, &panel.transform(), "Title",
                   {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {-200.0f, 90.0f}}, title, 60.0f,
                   engine::Color(1.0f, 0.9f, 0.55f, 1.0f));
    const widgets::ButtonParts cross =
        widgets::PressButton(scene, &panel.transform(), "Close cross",
                             {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}, {96.0f, 96.0f}}, CloseColor,
                             "X", 52.0f);
    const widgets::ButtonParts bottom =
        widgets::PressButton(scene, &panel.transform(), "Close button",
                             Placement::At({0.5f, 0.0f}, {0.0f, 25.0f}, {360.0f, 100.0f}), CloseColor, "Close", 46.0f);
    // Over the game the keys and the gamepad work the screen, and the gamepad's back button closes it.
    canvas.modal = true;
    canvas.cancelButton = cross.button;
    canvas.SetEnabled(false);
    return {&canvas, panel.gameObject().GetComponent<engine::RectTransform>(), cross.button, bottom.button};
}

} // namespace game
