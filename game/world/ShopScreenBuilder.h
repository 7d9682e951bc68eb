#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Scene;
} // namespace engine

namespace game {

class ScreenLayoutController;

/// The parts of a built screen.
struct ShopScreen {
    engine::Canvas* canvas = nullptr; ///< enabled while the screen is open
    engine::RectTransform* panel = nullptr;
    engine::Button* close = nullptr;  ///< the cross at the panel's top right
    engine::Button* close2 = nullptr; ///< "Close" at the panel's bottom
    /// Places the screen's widgets anew for a wide screen; nothing is registered with it at first.
    ScreenLayoutController* layout = nullptr;
};

/// A closed screen on its own overlay canvas above the HUD: a dim backdrop that takes every press
/// (nothing beneath it reacts while it is open), a centred panel of `panelSize` canvas units with
/// an edge of its own, `title` in a band at its top with the close cross, and "Close" at its
/// bottom. Content goes under `panel`, between the title and the bottom close button (see
/// ScreenContentTop and ScreenContentBottom).
ShopScreen BuildShopScreen(engine::Scene& scene, const std::string& name, const std::string& title,
                           engine::Vector2 panelSize);

/// Canvas units from the panel's top edge that the title takes.
inline constexpr float ScreenContentTop = 130.0f;
/// Canvas units from the panel's bottom edge that the bottom close button takes.
inline constexpr float ScreenContentBottom = 140.0f;

} // namespace game
