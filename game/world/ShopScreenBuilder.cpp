#include "game/world/ShopScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelFitter.h"
#include "game/ui/ScreenLayoutController.h"
#include "game/world/ScreenBuilder.h"
#include "game/world/UiColors.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

using widgets::Placement;

// Screens draw over the HUD (order 0) and the fish health bars.
constexpr int ScreenSortingOrder = 10;
constexpr float RimUnits = 6.0f;
constexpr float HeaderHeight = 104.0f;
constexpr float CrossSize = 88.0f;

} // namespace

ShopScreen BuildShopScreen(engine::Scene& scene, const std::string& name, const std::string& title,
                           engine::Vector2 panelSize) {
    engine::Canvas& canvas = BuildScreenCanvas(scene);
    canvas.gameObject().name = name;
    canvas.sortingOrder = ScreenSortingOrder;
    // Before the panel's fitter, so a panel the layout resizes is fitted in the same frame.
    auto& layout = canvas.gameObject().AddComponent<ScreenLayoutController>();
    engine::Image& backdrop =
        widgets::Picture(scene, &canvas.transform(), "Backdrop", Placement::Fill(), colors::Backdrop);
    backdrop.raycastTarget = true;
    engine::Image& panel = widgets::Picture(scene, &canvas.transform(), "Panel",
                                            Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, panelSize), colors::PanelRim,
                                            "panel");
    panel.raycastTarget = true;
    // Authored for a tall screen; on a wide one it shrinks to fit.
    panel.gameObject().AddComponent<PanelFitter>();
    widgets::Picture(scene, &panel.transform(), "Face",
                     {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, engine::Vector2(-2.0f * RimUnits)},
                     colors::Panel, "panel");
    engine::Image& header = widgets::Picture(
        scene, &panel.transform(), "Header",
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {-28.0f, HeaderHeight}}, colors::Header, "panel");
    widgets::Label(scene, &header.transform(), "Title",
                   {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * CrossSize - 40.0f, 0.0f}},
                   "<b>" + title + "</b>", 60.0f, colors::Title);
    const widgets::ButtonParts cross = widgets::PressButton(
        scene, &header.transform(), "Close cross",
        {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, {CrossSize, CrossSize}}, colors::Close, "<b>X</b>",
        50.0f);
    const widgets::ButtonParts bottom =
        widgets::PressButton(scene, &panel.transform(), "Close button",
                             Placement::At({0.5f, 0.0f}, {0.0f, 25.0f}, {360.0f, 100.0f}), colors::Close, "Close", 46.0f);
    // Over the game the keys and the gamepad work the screen, and the gamepad's back button closes it.
    canvas.SetModal(true);
    canvas.cancelButton = cross.button;
    canvas.SetEnabled(false);
    return {&canvas, panel.gameObject().GetComponent<engine::RectTransform>(), cross.button, bottom.button, &layout};
}

} // namespace game
