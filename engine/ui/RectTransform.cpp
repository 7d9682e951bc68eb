#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {
namespace {

// A root canvas's object is placed by its canvas, not by its RectTransform's anchors.
Canvas* RootCanvasOn(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

Rect RectAroundPivot(Vector2 size, Vector2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> CornersOf(const Transform& own, const Rect& rect) {
    return {own.TransformPoint({rect.xMin(), rect.yMin(), 0.0f}), own.TransformPoint({rect.xMin(), rect.yMax(), 0.0f}),
            own.TransformPoint({rect.xMax(), rect.yMax(), 0.0f}), own.TransformPoint({rect.xMax(), rect.yMin(), 0.0f})};
}

Rect BoundsOf(const std::array<Vector3, 4>& corners) {
    Vector2 lo(corners[0]);
    Vector2 hi(corners[0]);
    for (const Vector3& corner : corners) {
        lo = glm::min(lo, Vector2(corner));
        hi = glm::max(hi, Vector2(corner));
    }
    return Rect::MinMax(lo, hi);
}

} // namespace

RectTransform& RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchored, Vector2 size) {
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
    SetPivot(pivot);
    SetAnchoredPosition(anchored);
    SetSizeDelta(size);
    return *this;
}

void RectTransform::Write(Vector2& field, Vector2 value) {
    if (field == value) return;
    field = value;
    // Every field but the anchored position shapes the rectangle, and the rectangles inside it.
    if (&field != &_anchoredPosition) {
        _rectKeptAt = 0;
        ForgetRectsInside(gameObject());
    }
    const bool anchor = &field == &_anchorMin || &field == &_anchorMax;
    if (anchor || &field == &_sizeDelta) {
        // Before set-up, and after removal, a slider or a fitter may still hold this widget: its system hears of it
        // all the same.
        if (UISystem* system = _system != nullptr ? _system : scene().GetSystem<UISystem>())
            ++(anchor ? system->_anchorWrites : system->_sizeWrites);
    }
    MarkDirty();
}

void RectTransform::ForgetRectsInside(const GameObject& object) {
    for (const Transform* child : object.transform().Children()) {
        const GameObject& childObject = child->gameObject();
        if (const auto* rect = childObject.GetComponent<RectTransform>()) rect->_rectKeptAt = 0;
        ForgetRectsInside(childObject);
    }
}

void RectTransform::MarkDirty() const {
    _dirty = true;
    if (_queued || _system == nullptr) return;
    _queued = true;
    _system->_dirtyRects.push_back(const_cast<RectTransform*>(this));
}

void RectTransform::OnTransformMoved() {
    if (!_layingOut) MarkDirty();
}

void RectTransform::MarkChildren(const GameObject& object) {
    for (const Transform* child : object.transform().Children()) {
        const GameObject& childObject = child->gameObject();
        if (const auto* rect = childObject.GetComponent<RectTransform>()) {
            rect->MarkDirty();
        } else {
            MarkChildren(childObject);
        }
    }
}

void RectTransform::Awake() {
    // Until now every query laid the widget out, as moves went unheard; from here on it is told of them.
    transform().SetListener(this);
    _system = &UISystem::Of(scene());
    ++_system->_anchorWrites; // its anchors, written before, are news to the sliders
    MarkDirty();
}

void RectTransform::OnDestroy() {
    transform().SetListener(nullptr);
    if (_system != nullptr) ++_system->_anchorWrites;
    if (_queued && _system != nullptr) std::erase(_system->_dirtyRects, this);
    _queued = false;
    _system = nullptr;
}

Rect RectTransform::RectOf(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->LocalRect();
    if (const Canvas* canvas = RootCanvasOn(object)) return canvas->CanvasRect();
    if (const Transform* parent = object.transform().Parent()) return RectOf(parent->gameObject());
    return {};
}

void RectTransform::FindContainers() const {
    // Kept while the tree is as it was: asked for by every rectangle query, which walks up the tree.
    const uint64_t version = scene().HierarchyVersion();
    if (_containersFoundAt == version) return;
    _ownRootCanvas = RootCanvasOn(gameObject());
    _rectAbove = nullptr;
    _canvasAbove = nullptr;
    const Transform* parent = transform().Parent();
    _hasParent = parent != nullptr;
    // As RectOf finds the parent's rectangle: the first RectTransform or root canvas on the way up.
    for (const Transform* t = parent; t != nullptr; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        if ((_rectAbove = object.GetComponent<RectTransform>()) != nullptr) break;
        if ((_canvasAbove = RootCanvasOn(object)) != nullptr) break;
    }
    _containersFoundAt = version;
}

Rect RectTransform::ParentRect() const {
    FindContainers();
    if (_rectAbove != nullptr) return _rectAbove->LocalRect();
    if (_canvasAbove != nullptr) return _canvasAbove->CanvasRect();
    return {};
}

Rect RectTransform::RectWithin(const Rect& parentRect) const {
    return RectAroundPivot(parentRect.size() * (_anchorMax - _anchorMin) + _sizeDelta, _pivot);
}

const Canvas* RectTransform::CanvasAtTop() const {
    FindContainers();
    if (_ownRootCanvas != nullptr) return _ownRootCanvas;
    if (!_hasParent) return nullptr;
    return _rectAbove != nullptr ? _rectAbove->CanvasAtTop() : _canvasAbove;
}

Rect RectTransform::LocalRect() const {
    FindContainers();
    if (_ownRootCanvas != nullptr) return _ownRootCanvas->CanvasRect();
    if (!_hasParent) return RectAroundPivot(_sizeDelta, _pivot);
    // FindContainers has just seen the tree as it was when the rectangle was kept, or found it changed.
    if (_rectKeptAt == _containersFoundAt &&
        (_keptCanvas == nullptr || _keptCanvas->CurrentRectInputs(scene().screen) == _keptCanvasInputs)) {
        return _keptRect;
    }
    _keptRect = RectWithin(ParentRect());
    _keptCanvas = CanvasAtTop();
    if (_keptCanvas != nullptr) _keptCanvasInputs = _keptCanvas->CurrentRectInputs(scene().screen);
    _rectKeptAt = _containersFoundAt;
    return _keptRect;
}

void RectTransform::LayoutChain(const Transform& transform) {
    // Parents first: a widget's world placement depends on every Transform above it.
    if (const Transform* parent = transform.Parent()) LayoutChain(*parent);
    const GameObject& object = transform.gameObject();
    if (Canvas* canvas = RootCanvasOn(object)) canvas->PlaceIfChanged(canvas->scene().screen);
    if (const auto* rect = object.GetComponent<RectTransform>()) rect->LayoutIfDirty();
}

void RectTransform::LayoutIfDirty() const {
    // Before set-up and after removal no move is heard, so the widget is laid out whenever asked.
    if (!_dirty && _system != nullptr) return;
    _dirty = false;
    // Widgets inside lay out in this rectangle; when it changed, they must be placed anew.
    FindContainers();
    const bool placedByCanvas = _ownRootCanvas != nullptr || !_hasParent;
    const Rect parentRect = placedByCanvas ? Rect{} : ParentRect();
    const Rect rect = placedByCanvas ? LocalRect() : RectWithin(parentRect);
    if (rect != _laidOutRect) {
        _laidOutRect = rect;
        MarkChildren(gameObject());
    }
    if (placedByCanvas) return;
    Transform& own = transform();

    const Vector2 anchorPoint = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    const Vector2 reference = parentRect.min() + parentRect.size() * anchorPoint;
    const Vector3 local = own.LocalPosition();
    const Vector2 placed(local);
    // The component is never created const, so adopting a moved Transform into the field is sound.
    Vector2& anchored = const_cast<RectTransform*>(this)->_anchoredPosition;

    // The last laid-out values start as the defaults (both zero), so before the first layout whichever was
    // changed since creation counts.
    Vector2 wanted = placed;
    if (anchored != _laidOutAnchored) {
        wanted = reference + anchored; // the field was written: it wins
    } else if (placed != _laidOutLocal) {
        anchored = placed - reference; // a tween or follower moved the Transform: adopt it
    } else if (!_laidOut || reference != _laidOutReference) {
        wanted = reference + anchored; // first placement, or the parent changed size: keep the anchored position
    }
    if (wanted != placed) {
        _layingOut = true;
        own.SetLocalPosition(Vector3(wanted, local.z));
        _layingOut = false;
    }
    _laidOutAnchored = anchored;
    _laidOutLocal = wanted;
    _laidOutReference = reference;
    _laidOut = true;
}

void RectTransform::Layout() const {
    // As LayoutChain(transform()), which visits every object above; but only root canvases and widgets lay
    // anything out, and the nearest of them above is known, so the walk goes from one to the next.
    FindContainers();
    if (_rectAbove != nullptr) {
        _rectAbove->Layout();
    } else if (_canvasAbove != nullptr) {
        if (const Transform* above = _canvasAbove->transform().Parent()) LayoutChain(*above);
        _canvasAbove->PlaceIfChanged(_canvasAbove->scene().screen);
    }
    if (_ownRootCanvas != nullptr) _ownRootCanvas->PlaceIfChanged(_ownRootCanvas->scene().screen);
    LayoutIfDirty();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Layout();
    return CornersOf(transform(), LocalRect());
}

Rect RectTransform::ScreenRect() const {
    return BoundsOf(WorldCorners());
}

Rect RectTransform::ScreenRectOf(const Rect& local) const {
    return BoundsOf(CornersOf(transform(), local));
}

Rect RectTransform::WorldRect() const {
    std::array<Vector3, 4> corners = WorldCorners();
    if (Canvas* canvas = ParentCanvas()) {
        const Transform& root = canvas->RootCanvas().transform();
        for (Vector3& corner : corners)
            corner = root.InverseTransformPoint(corner);
    }
    return BoundsOf(corners);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    Layout();
    const Vector3 scale = transform().LossyScale();
    constexpr float Tiny = 1e-6f;
    if (std::abs(scale.x) < Tiny || std::abs(scale.y) < Tiny) {
        local = Vector2(0.0f);
        return false;
    }
    local = Vector2(transform().InverseTransformPoint(Vector3(screenPoint, 0.0f)));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && LocalRect().Contains(local);
}

Canvas* RectTransform::ParentCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

} // namespace engine
