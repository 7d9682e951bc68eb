#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {

class Canvas;

/// Places a widget inside its parent's rectangle, as a Unity RectTransform does. Units are canvas units
/// (reference-resolution pixels). The object's Transform carries the result: its local position is the
/// pivot's place in the parent's space (relative to the parent's pivot), and its local scale and rotation
/// scale and turn the widget about its pivot, so transform tweens work on widgets. The Transform of an
/// overlay canvas maps canvas units to screen pixels, so a widget's world position is its pivot in screen
/// pixels (y up from the bottom of the screen).
///
/// Both `anchoredPosition` and the Transform's local position may be written; the layout pass (each time a
/// rectangle is read and every frame by the UISystem) keeps them in step: a changed anchoredPosition is
/// applied to the Transform, otherwise a moved Transform is adopted into anchoredPosition (if both changed,
/// the field wins). A new widget counts as laid out at zero for both, so whichever is set first counts.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}; ///< lower-left anchor as a fraction of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f}; ///< upper-right anchor as a fraction of the parent's rectangle
    Vector2 pivot{0.5f, 0.5f}; ///< the point the widget is placed, scaled and turned about, as a fraction of its size
    Vector2 anchoredPosition{0.0f};    ///< pivot relative to the anchors' reference point, canvas units
    Vector2 sizeDelta{100.0f, 100.0f}; ///< size beyond the anchors' span, canvas units (the size when anchors meet)

    /// Sets anchors, pivot, anchored position and size in one call (the usual way to build a widget).
    RectTransform& Set(Vector2 anchorMinValue, Vector2 anchorMaxValue, Vector2 pivotValue, Vector2 anchored,
                       Vector2 size);

    /// The rectangle in the widget's own space, relative to its pivot, canvas units (Unity's `rect`).
    Rect LocalRect() const;
    /// The widget's size in canvas units: the anchors' span of the parent plus sizeDelta.
    Vector2 Size() const { return LocalRect().size(); }
    /// Axis-aligned bounds of the widget in its root canvas's space (origin at the canvas centre), canvas units.
    Rect WorldRect() const;
    /// Axis-aligned bounds of the widget in screen pixels (overlay canvases), origin lower-left.
    Rect ScreenRect() const;
    /// Corners in world space — screen pixels for an overlay canvas: lower-left, upper-left, upper-right,
    /// lower-right (Unity's GetWorldCorners).
    std::array<Vector3, 4> WorldCorners() const;
    /// Converts a screen point (pixels, origin lower-left) to a point of this widget's own space, relative to
    /// its pivot (Unity's ScreenPointToLocalPointInRectangle for an overlay canvas). False when the widget is
    /// scaled to nothing, in which case `local` is zero.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
    /// True when the screen point lies on the widget's rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The nearest canvas on this object or above it, or null.
    Canvas* ParentCanvas() const;
    /// The rectangle (relative to the object's pivot) that the children of `object` lay out in: its
    /// RectTransform's, its canvas's, or, for an object with neither, its parent's.
    static Rect RectOf(const GameObject& object);

    /// Brings this widget's Transform in step with its layout fields, then its parents' first. Called by every
    /// rectangle query; call it after changing layout fields when reading the Transform directly.
    void Layout() const;

private:
    friend class UISystem;
    void LayoutSelf() const;

    mutable Vector2 _laidOutAnchored{0.0f};
    mutable Vector2 _laidOutLocal{0.0f};
    mutable Vector2 _laidOutReference{0.0f};
    mutable bool _laidOut = false;
};

} // namespace engine
