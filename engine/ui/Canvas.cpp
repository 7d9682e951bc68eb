#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

void Canvas::SetMode(RenderMode mode) {
    _renderMode = mode;
    SettingsWritten();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    SettingsWritten();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = match;
    SettingsWritten();
}

void Canvas::SetModal(bool modal) {
    _modal = modal;
    SettingsWritten();
}

void Canvas::SettingsWritten() {
    if (_system != nullptr) ++_system->_canvasChanges;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas().ScaleFactor();
    if (_renderMode != RenderMode::ScreenSpaceOverlay) return 1.0f;
    const Screen& screen = scene().screen;
    if (screen.width <= 0 || screen.height <= 0 || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Asked for by every rectangle of the tree: worked out again only when the screen or the settings change.
    const ScaleInputs inputs{screen.width, screen.height, _referenceResolution, _matchWidthOrHeight};
    if (inputs == _scaleInputs) return _scale;
    // Blending the ratios in log space keeps a screen twice as wide and half as tall at scale 1.
    const float logWidth = std::log2(static_cast<float>(screen.width) / _referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / _referenceResolution.y);
    _scale = std::exp2(logWidth + (logHeight - logWidth) * Clamp01(_matchWidthOrHeight));
    _scaleInputs = inputs;
    return _scale;
}

Rect Canvas::CanvasRect() const {
    if (!IsRootCanvas()) return RectTransform::RectOf(gameObject());
    if (_renderMode == RenderMode::ScreenSpaceOverlay) {
        const float scale = ScaleFactor();
        const Vector2 size(static_cast<float>(scene().screen.width) / scale,
                           static_cast<float>(scene().screen.height) / scale);
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    if (const auto* rect = GetComponent<RectTransform>()) {
        const Vector2 pivot = rect->Pivot();
        const Vector2 size = rect->SizeDelta();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    return {-_referenceResolution.x * 0.5f, -_referenceResolution.y * 0.5f, _referenceResolution.x, _referenceResolution.y};
}

Canvas::RectInputs Canvas::CurrentRectInputs(const Screen& screen) const {
    return {screen.width, screen.height, _renderMode, _referenceResolution, _matchWidthOrHeight};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
    const Vector2 screenSize(static_cast<float>(scene().screen.width), static_cast<float>(scene().screen.height));
    return (screenPoint - screenSize * 0.5f) / ScaleFactor();
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
    const Vector2 screenSize(static_cast<float>(scene().screen.width), static_cast<float>(scene().screen.height));
    return canvasPoint * ScaleFactor() + screenSize * 0.5f;
}

bool Canvas::IsRootCanvas() const {
    return &const_cast<Canvas*>(this)->RootCanvas() == this;
}

Canvas& Canvas::RootCanvas() {
    // Kept while the tree is as it was: asked for by every rectangle query, which walks up the tree.
    const uint64_t version = scene().HierarchyVersion();
    if (_rootFoundAt == version) return *_root;
    Canvas* root = this;
    for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        if (Canvas* above = t->gameObject().GetComponent<Canvas>()) root = above;
    }
    _root = root;
    _rootFoundAt = version;
    return *root;
}

bool Canvas::IsShown() const {
    const GameObject& object = gameObject();
    // This canvas is one of those that must be enabled: a hidden screen is told apart at once.
    if (!IsEnabled() || !object.ActiveInHierarchy() || object.IsDestroyed()) return false;
    // Only canvases hide, and there are none above the root canvas.
    const Transform* above = const_cast<Canvas*>(this)->RootCanvas().transform().Parent();
    for (const Transform* t = &transform(); t != above; t = t->Parent()) {
        if (HasDisabledCanvas(t->gameObject())) return false;
    }
    return true;
}

bool Canvas::HasDisabledCanvas(const GameObject& object) {
    // Only a disabled component is asked whether it is a canvas.
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled() && component->As<Canvas>() != nullptr) return true;
    }
    return false;
}

void Canvas::Awake() {
    _system = &UISystem::Of(scene());
    _system->AddCanvas(*this);
}

void Canvas::OnDestroy() {
    if (UISystem* system = scene().GetSystem<UISystem>()) system->RemoveCanvas(*this);
    _system = nullptr;
}

Canvas::Placement Canvas::CurrentPlacement(const Screen& screen) const {
    // A world-space canvas is not placed, and its rectangle does not follow its Transform: its moves need no
    // look (its RectTransform tells the widgets inside of a new size).
    if (_renderMode != RenderMode::ScreenSpaceOverlay) return {CurrentRectInputs(screen)};
    const Transform& own = transform();
    return {CurrentRectInputs(screen), own.Position(), own.Rotation(), own.LossyScale()};
}

bool Canvas::PlacedAsBefore(const Screen& screen) const {
    // As CurrentPlacement(screen) == _placed: the settings first, and a world-space canvas's Transform values are
    // the defaults on both sides.
    const Placement& placed = _placed;
    if (placed.rectInputs != CurrentRectInputs(screen)) return false;
    return _renderMode != RenderMode::ScreenSpaceOverlay || TransformAsPlaced();
}

bool Canvas::TransformAsPlaced() const {
    const Transform& own = transform();
    return _placed.position == own.Position() && _placed.rotation == own.Rotation() && _placed.scale == own.LossyScale();
}

void Canvas::PlaceIfChanged(const Screen& screen) {
    if (_everPlaced && PlacedAsBefore(screen)) return;
    PlaceOnScreen();
    _placed = CurrentPlacement(screen);
    // The UISystem checks only the overlay canvases' Transforms while nothing it counts changed: a new placement
    // sends it to look at every root again.
    if (_system != nullptr) ++_system->_canvasChanges;
    const Rect rect = CanvasRect();
    if (!_everPlaced || rect != _placedRect) RectTransform::MarkChildren(gameObject());
    _placedRect = rect;
    _everPlaced = true;
}

void Canvas::PlaceOnScreen() {
    if (_renderMode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
    Transform& own = transform();
    const float scale = ScaleFactor();
    own.SetPosition(
        {static_cast<float>(scene().screen.width) * 0.5f, static_cast<float>(scene().screen.height) * 0.5f, 0.0f});
    own.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const Vector3 parentScale = own.Parent() != nullptr ? own.Parent()->LossyScale() : Vector3(1.0f);
    const auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    own.SetLocalScale({divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
}

} // namespace engine
