#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "game/ui/HealthBarCurrencyTexts.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
} // namespace engine

namespace game::widgets {

/// Labels standing in the sea (a wall's level, the station's name) draw under every screen canvas.
inline constexpr int WorldLabelSortingOrder = -1;

/// Where a widget sits in its parent: anchors (fractions of the parent), pivot, position from the
/// anchors' reference point and size, all in canvas units.
struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f, 100.0f};

    /// Anchored at one point of the parent (0..1 each way), with the pivot there too.
    static Placement At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    /// Stretched over the whole parent.
    static Placement Fill();
};

/// An empty widget object under `parent`.
engine::RectTransform& Rect(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                            const Placement& placement);
/// A plain image.
engine::Image& Picture(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                       const Placement& placement, engine::Color color, const std::string& sprite = {});
/// A horizontally filled image, full at the start.
engine::Image& Bar(engine::Scene& scene, engine::Transform* parent, const std::string& name, const Placement& placement,
                   engine::Color color);
/// A label that lets presses through.
engine::Text& Label(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                    const Placement& placement, const std::string& text, float fontSize, engine::Color color,
                    engine::TextAlignment alignment = engine::TextAlignment::Center);

/// A button's parts: the button, its face and its label.
struct ButtonParts {
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* label = nullptr;
};

/// A pressable button: a rounded face of `color` taking presses, with a centred label.
ButtonParts PressButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                        const Placement& placement, engine::Color color, const std::string& label, float fontSize);

/// One currency row: an icon of `iconSize` at its left and the amount text after it, in a row
/// widget placed by `placement` (its height holds both).
HealthBarCurrencyTexts CurrencyRow(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                                   const Placement& placement, float iconSize, float fontSize,
                                   const std::string& sprite = {}, const std::string& text = {});

} // namespace game::widgets
