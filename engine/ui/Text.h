#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace engine {

/// Where a text sits in its rectangle.
enum class TextAlignment : int32_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

/// A line or block of text drawn in its RectTransform.
class Text : public Component {
public:
    std::string text;
    float fontSize = 36.0f; ///< canvas units (height of a line)
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    bool wordWrapping = true;
    /// Drawn smaller when at its size it would pass its rectangle's sides (or, wrapped, its bottom).
    bool shrinkToFit = false;
    bool raycastTarget = false; ///< labels let presses through to what lies beneath unless asked
};

} // namespace engine
