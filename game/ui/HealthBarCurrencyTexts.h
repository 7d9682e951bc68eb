#pragma once

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

/// One currency row of a display (cargo display, fish health bar, shop item): the row object that
/// is shown or hidden, the amount text and the currency icon. Plain references, set by the builder.
struct HealthBarCurrencyTexts {
    engine::GameObject* Parent = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* PriceImage = nullptr;
};

} // namespace game
