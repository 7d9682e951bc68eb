#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {

class Image;
class Text;

/// One widget to draw this frame, as the UISystem hands it to the drawing backend. Items come in draw
/// order: root canvases by ascending sortingOrder (ties in creation order), each tree depth first with a
/// parent before its children and later siblings on top. Only shown canvases, active objects, enabled
/// widgets and widgets with a visible alpha are listed. Pointers are valid until the scene next changes.
struct UIDrawItem {
    enum class Kind : int32_t { Image, Text };

    Kind kind = Kind::Image;
    const Canvas* canvas = nullptr; ///< the root canvas the widget is drawn with
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// Lower-left, upper-left, upper-right, lower-right corners of the widget's rectangle (rotation and
    /// scale applied): screen pixels with z = 0 for an overlay canvas, world units for a world-space one.
    std::array<Vector3, 4> corners{};
    /// Axis-aligned bounds of the corners' x and y (screen pixels for an overlay canvas).
    Rect bounds;
    /// The widget's colour with its canvas groups' alpha multiplied in.
    Color color;
    /// Length of one canvas unit along the widget's vertical axis, in pixels (overlay) or world units: a
    /// text's fontSize times this is its drawn line height.
    float unitsToPixels = 1.0f;
    const Image* image = nullptr; ///< for Kind::Image: sprite, type and fill settings
    const Text* text = nullptr;   ///< for Kind::Text: text, font size, alignment
};

} // namespace engine
