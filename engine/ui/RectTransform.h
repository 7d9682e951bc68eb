#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <array>
#include <cstdint>

namespace engine {

class Canvas;
class UISystem;

/// Places a widget inside its parent's rectangle. Units are canvas units (reference-resolution pixels).
/// The object's Transform carries the result: its local position is the pivot's place in the parent's space
/// (relative to the parent's pivot), and its local scale and rotation scale and turn the widget about its
/// pivot, so transform tweens work on widgets. The Transform of an overlay canvas maps canvas units to screen
/// pixels, so a widget's world position is its pivot in screen pixels (y up from the bottom of the screen).
///
/// Both the anchored position and the Transform's local position may be written; layout keeps them in step:
/// a changed anchored position is applied to the Transform, otherwise a moved Transform is adopted into the
/// anchored position (if both changed, the field wins). A new widget counts as laid out at zero for both, so
/// whichever is set first counts. Layout runs only for what changed: writing a field or moving the Transform
/// marks the widget, and a widget whose rectangle changed marks the widgets inside it. The UISystem lays out
/// the marked widgets once a frame, and every rectangle query lays out the chain above it first.
class RectTransform : public Component, private TransformListener {
public:
    /// Lower-left anchor as a fraction of the parent's rectangle.
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { Write(_anchorMin, anchor); }
    /// Upper-right anchor as a fraction of the parent's rectangle.
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { Write(_anchorMax, anchor); }
    /// The point the widget is placed, scaled and turned about, as a fraction of its size.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { Write(_pivot, pivot); }
    /// The pivot relative to the anchors' reference point, canvas units.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { Write(_anchoredPosition, position); }
    /// Size beyond the anchors' span, canvas units (the size when the anchors meet).
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { Write(_sizeDelta, size); }

    /// Sets anchors, pivot, anchored position and size in one call (the usual way to build a widget).
    RectTransform& Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchored, Vector2 size);

    /// The rectangle in the widget's own space, relative to its pivot, canvas units.
    Rect LocalRect() const;
    /// The widget's size in canvas units: the anchors' span of the parent plus the size delta.
    Vector2 Size() const { return LocalRect().size(); }
    /// Axis-aligned bounds of the widget in its root canvas's space (origin at the canvas centre), canvas units.
    Rect WorldRect() const;
    /// Axis-aligned bounds of the widget in screen pixels (overlay canvases), origin lower-left.
    Rect ScreenRect() const;
    /// Corners in world space — screen pixels for an overlay canvas: lower-left, upper-left, upper-right,
    /// lower-right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The bounds in screen pixels of `local`, a rectangle of this widget's own space, through its Transform as
    /// it stands (no layout first): ScreenRect() is ScreenRectOf(LocalRect()) after Layout(). For a caller that
    /// has laid out and has the rectangle at hand.
    Rect ScreenRectOf(const Rect& local) const;
    /// Converts a screen point (pixels, origin lower-left) to a point of this widget's own space, relative to
    /// its pivot, for an overlay canvas. False when the widget is scaled to nothing, in which case `local` is
    /// zero.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
    /// True when the screen point lies on the widget's rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The nearest canvas on this object or above it, or null.
    Canvas* ParentCanvas() const;
    /// The rectangle (relative to the object's pivot) that the children of `object` lay out in: its
    /// RectTransform's, its canvas's, or, for an object with neither, its parent's.
    static Rect RectOf(const GameObject& object);
    /// Marks the widgets laid out in `object`'s rectangle: its children's, and through children without a
    /// RectTransform, theirs.
    static void MarkChildren(const GameObject& object);

    /// Brings this widget's Transform in step with its layout fields, then its parents' first. Called by every
    /// rectangle query; call it after changing layout fields when reading the Transform directly.
    void Layout() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UISystem;

    void Write(Vector2& field, Vector2 value);
    /// Asks for layout at the next pass.
    void MarkDirty() const;
    void OnTransformMoved() override;
    /// Lays out the chain from the root down to `transform`, each widget only if it is marked.
    static void LayoutChain(const Transform& transform);
    /// Lays this widget out if it is marked. Its place depends on the layout fields above it, never on their
    /// Transforms, so marked widgets may be laid out in any order.
    void LayoutIfDirty() const;
    /// The rectangle of the parent object that this widget lays out in (RectOf the parent's object); found
    /// through the tree as it was at the last search.
    Rect ParentRect() const;
    /// The widget's rectangle within `parentRect`, relative to its pivot.
    Rect RectWithin(const Rect& parentRect) const;
    /// Finds again, when the tree changed since the last search, what the widget's rectangle comes from.
    void FindContainers() const;
    /// The root canvas whose rectangle the widget's rectangle is worked out in, or null for none.
    const Canvas* CanvasAtTop() const;
    /// Forgets the rectangles kept by the widgets laid out in `object`'s rectangle, and by those inside them.
    static void ForgetRectsInside(const GameObject& object);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};

    // Layout state: what the last layout saw, so the next one can tell what changed.
    UISystem* _system = nullptr; // set at set-up; marked widgets are queued there
    mutable Vector2 _laidOutAnchored{0.0f};
    mutable Vector2 _laidOutLocal{0.0f};
    mutable Vector2 _laidOutReference{0.0f};
    mutable Rect _laidOutRect{};
    mutable bool _laidOut = false;
    mutable bool _dirty = true;
    mutable bool _queued = false;
    mutable bool _layingOut = false;

    // What the rectangle comes from, found at the scene's hierarchy version _containersFoundAt (0: never):
    // the root canvas on this object, else the nearest RectTransform or root canvas above it.
    mutable Canvas* _ownRootCanvas = nullptr;
    mutable const RectTransform* _rectAbove = nullptr;
    mutable Canvas* _canvasAbove = nullptr;
    mutable bool _hasParent = false;
    mutable uint64_t _containersFoundAt = 0;

    // LocalRect as last worked out under a parent, asked for by every query below this widget: kept while the
    // tree is as it was (_rectKeptAt, the hierarchy version then; 0: not kept), no field it depends on was written
    // (a write here or above forgets it) and the root canvas at the top has the screen and settings it had then.
    mutable Rect _keptRect{};
    mutable const Canvas* _keptCanvas = nullptr;
    mutable Canvas::RectInputs _keptCanvasInputs{};
    mutable uint64_t _rectKeptAt = 0;
};

} // namespace engine
