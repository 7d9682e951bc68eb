/*
 * Creates the basic interface widgets from which larger screens are put together. Rect is the base
 * of them all: it makes a named object under the parent and applies the placement, then Picture or
 * Label adds an image or a text to it. Bar, PressButton and CurrencyRow combine these and hang
 * their inner parts under the widget's own transform, so that the parts are placed relative to it.
 */
#include "game/world/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::widgets {

// One point serves as both anchors and the pivot: anchor {0, 0.5} with position {4, 0} puts the
// widget's left edge 4 units in from the parent's left edge, centred in height.
Placement Placement::At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

Placement Placement::Fill() {
    // The anchors span the parent, so size counts as an addition to that span and zero means
    // exactly the parent's size.
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

engine::RectTransform& Rect(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                            const Placement& placement) {
    engine::GameObject& object = scene.CreateGameObject(name, parent);
    return object.AddComponent<engine::RectTransform>().Set(placement.anchorMin, placement.anchorMax, placement.pivot,
                                                            placement.position, placement.size);
}

engine::Image& Picture(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                       const Placement& placement, engine::Color color, const std::string& sprite) {
    engine::Image& image = Rect(scene, parent, name, placement).gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    // Off by default, so that decoration laid over a button does not catch its presses.
    image.raycastTarget = false;
    return image;
}

engine::Image& Bar(engine::Scene& scene, engine::Transform* parent, const std::string& name, const Placement& placement,
                   engine::Color color) {
    engine::Image& image = Picture(scene, parent, name, placement, color);
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillOrigin = engine::Image::OriginLeft;
    return image;
}

engine::Text& Label(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                    const Placement& placement, const std::string& text, float fontSize, engine::Color color,
                    engine::TextAlignment alignment) {
    engine::Text& label = Rect(scene, parent, name, placement).gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

ButtonParts PressButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                        const Placement& placement, engine::Color color, const std::string& label, float fontSize) {
    engine::Image& face = Picture(scene, parent, name, placement, color, "button");
    // Picture has just switched this off; without it the face would not take presses. The gloss
    // keeps it off.
    face.raycastTarget = true;
    // A lighter upper half: every button of the game reads as one raised face, whatever its colour.
    Picture(scene, &face.transform(), "Gloss", {{0.0f, 0.55f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -4.0f}, {-16.0f, -8.0f}},
            engine::Color(1.0f, 1.0f, 1.0f, 0.12f), "button");
    // On a face 100 units high the gloss covers heights 55 to 92: its anchors span 45 units, the
    // size takes off 8 and the position lowers it by 4. The label is created after it, so it comes
    // later among the face's children.
    engine::Text& text =
        Label(scene, &face.transform(), "Label", Placement::Fill(), label, fontSize, engine::Color::White());
    return {&face.gameObject().AddComponent<engine::Button>(), &face, &text};
}

HealthBarCurrencyTexts CurrencyRow(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                                   const Placement& placement, float iconSize, float fontSize,
                                   const std::string& sprite, const std::string& text) {
    engine::RectTransform& row = Rect(scene, parent, name, placement);
    // With an iconSize of 40 the icon runs from 4 to 44 and the text starts at 50, which leaves a
    // gap of 6.
    const float iconX = iconSize * 0.1f;
    const float textX = iconSize * 1.25f;
    engine::Image& icon =
        Picture(scene, &row.transform(), "Icon", Placement::At({0.0f, 0.5f}, {iconX, 0.0f}, {iconSize, iconSize}),
                engine::Color::White(), sprite);
    // The text's width is what remains of placement.size.x, so the row needs a placement with its
    // real width: 200 leaves 150 in the example above, while a stretched placement of size zero
    // would make it negative.
    engine::Text& amount =
        Label(scene, &row.transform(), "Amount",
              Placement::At({0.0f, 0.5f}, {textX, 0.0f}, {placement.size.x - textX, placement.size.y - 4.0f}), text,
              fontSize, engine::Color::White(), engine::TextAlignment::Left);
    return {&row.gameObject(), &amount, &icon};
}

} // namespace game::widgets
