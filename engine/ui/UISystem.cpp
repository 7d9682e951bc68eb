#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

bool Visible(const GameObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroyed();
}

// Pre-order walk of a canvas tree (a parent before its children, children in order), skipping inactive
// objects and the parts below a disabled nested canvas.
template <class Visit> void Walk(GameObject& object, bool isRoot, Visit&& visit) {
    if (!Visible(object)) return;
    if (!isRoot && Canvas::HasDisabledCanvas(object)) return;
    visit(object);
    // By index, without a copy: a visit that re-parents may skip or repeat a child, but reads nothing freed.
    const std::vector<Transform*>& children = object.transform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        Walk(children[i]->gameObject(), false, visit);
}

// Walk in reverse, last drawn first: each object's children from the last to the first, then the object.
// Stops, returning true, at the first object `visit` returns true for.
template <class Visit> bool WalkBackward(GameObject& object, bool isRoot, Visit&& visit) {
    if (!Visible(object)) return false;
    if (!isRoot && Canvas::HasDisabledCanvas(object)) return false;
    // By index, without a copy; a visit changes no tree.
    const std::vector<Transform*>& children = object.transform().Children();
    for (size_t i = children.size(); i > 0; --i) {
        if (WalkBackward(children[i - 1]->gameObject(), false, visit)) return true;
    }
    return visit(object);
}

std::array<Vector3, 4> CornersOf(GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->WorldCorners();
    const Rect rect = RectTransform::RectOf(object);
    const Transform& own = object.transform();
    return {own.TransformPoint({rect.xMin(), rect.yMin(), 0.0f}), own.TransformPoint({rect.xMin(), rect.yMax(), 0.0f}),
            own.TransformPoint({rect.xMax(), rect.yMax(), 0.0f}), own.TransformPoint({rect.xMax(), rect.yMin(), 0.0f})};
}

bool ContainsScreenPoint(GameObject& object, Vector2 screenPoint) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->ContainsScreenPoint(screenPoint);
    const Transform& own = object.transform();
    const Vector3 scale = own.LossyScale();
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
    return RectTransform::RectOf(object).Contains(Vector2(own.InverseTransformPoint(Vector3(screenPoint, 0.0f))));
}

bool IsHandler(const Component& component) {
    return component.As<Button>() != nullptr || component.As<Slider>() != nullptr ||
           component.As<Joystick>() != nullptr;
}

bool IsRaycastTarget(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) continue;
        const Component& c = *component;
        // Every widget has one, and it is none of the kinds below: told apart with one question instead of five.
        if (c.As<RectTransform>() != nullptr) continue;
        if (const auto* image = c.As<Image>(); image != nullptr && image->raycastTarget) return true;
        if (const auto* text = c.As<Text>(); text != nullptr && text->raycastTarget) return true;
        if (IsHandler(c)) return true;
    }
    return false;
}

} // namespace

UISystem::UISystem(Scene& scene) : SceneSystem(scene) {}

UISystem::~UISystem() = default;

UISystem& UISystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<UISystem>();
}

void UISystem::SetInput(const InputState& input) {
    _input = input;
}

void UISystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
    _rootsFoundAt = 0;
    ++_canvasChanges;
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    _rootsFoundAt = 0;
    ++_canvasChanges;
}

const std::vector<Canvas*>& UISystem::RootCanvases() const {
    // Whether a canvas is a root changes only with the tree: a new parent or component, or an object gone.
    const uint64_t version = scene().HierarchyVersion();
    if (_rootsFoundAt == version) return _roots;
    // Listed over the old list, so that a tree change that leaves the roots as they were is told apart.
    size_t count = 0;
    bool same = true;
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsRootCanvas()) continue;
        if (count == _roots.size()) {
            _roots.push_back(canvas);
            same = false;
        } else if (_roots[count] != canvas) {
            _roots[count] = canvas;
            same = false;
        }
        ++count;
    }
    if (count != _roots.size()) {
        _roots.resize(count);
        same = false;
    }
    if (!same) ++_canvasChanges;
    _rootsFoundAt = version;
    return _roots;
}

void UISystem::AddJoystick(Joystick& joystick) {
    if (std::find(_joysticks.begin(), _joysticks.end(), &joystick) == _joysticks.end()) _joysticks.push_back(&joystick);
}

void UISystem::RemoveJoystick(Joystick& joystick) {
    std::erase(_joysticks, &joystick);
}

void UISystem::AddSlider(Slider& slider) {
    if (std::find(_sliders.begin(), _sliders.end(), &slider) == _sliders.end()) _sliders.push_back(&slider);
}

void UISystem::RemoveSlider(Slider& slider) {
    std::erase(_sliders, &slider);
}

void UISystem::BeginFrame(float dt) {
    LayoutAll();
    Dispatch(dt);
}

void UISystem::AfterLateUpdate(float dt) {
    (void)dt;
    LayoutAll();
}

const std::vector<Canvas*>& UISystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*>& shown = _drawOrder;
    shown.clear();
    // Sorted by insertion as they are listed, so canvases of equal order keep the order they woke in;
    // unlike a stable sort, it needs no room beyond the list.
    for (Canvas* canvas : RootCanvases()) {
        if (!canvas->IsShown()) continue;
        shown.push_back(canvas);
        for (size_t i = shown.size() - 1; i > 0 && shown[i - 1]->sortingOrder > canvas->sortingOrder; --i)
            std::swap(shown[i - 1], shown[i]);
    }
    return shown;
}

void UISystem::LayoutAll() {
    PlaceRootCanvases();
    // A slider's anchors are set before its fill and handle are laid out; a value or range that did not
    // change marks nothing, and while no slider and no anchor changed since the last refresh none is looked at.
    if (SliderCheck{_sliderChanges, _anchorWrites} != _sliderCheck) {
        for (Slider* slider : _sliders)
            slider->UpdateVisuals();
        _sliderCheck = {_sliderChanges, _anchorWrites};
    }
    // By index: a widget whose rectangle changed marks the widgets inside it, which join this pass.
    for (size_t i = 0; i < _dirtyRects.size(); ++i) {
        const RectTransform* rect = _dirtyRects[i];
        rect->_queued = false;
        rect->LayoutIfDirty();
    }
    _dirtyRects.clear();
}

void UISystem::PlaceRootCanvases() {
    const Screen& screen = scene().screen;
    const std::vector<Canvas*>& roots = RootCanvases();
    // While the screen is the one of the last full check and nothing _canvasChanges counts happened since, every
    // root canvas's placement is the one that check saw: its rectangle inputs are as they are now, and only the
    // Transform of a canvas over the screen can have moved (a world-space canvas's placement has none). One that
    // moved is placed again, which sends the next pass to a full check.
    const CanvasCheck now{screen.width, screen.height, _canvasChanges};
    if (now == _canvasCheck) {
        for (Canvas* canvas : _overlayRoots) {
            if (!canvas->TransformAsPlaced()) canvas->PlaceIfChanged(screen);
        }
        return;
    }
    // Placing a canvas changes no tree, so the list stays as it is through the loop.
    _overlayRoots.clear();
    for (Canvas* canvas : roots) {
        canvas->PlaceIfChanged(screen);
        if (canvas->Mode() == RenderMode::ScreenSpaceOverlay) _overlayRoots.push_back(canvas);
    }
    _canvasCheck = {screen.width, screen.height, _canvasChanges};
}

void UISystem::ForEachDrawItem(const std::function<void(const UIDrawItem&)>& visit) {
    LayoutAll();
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        Walk(canvas->gameObject(), true, [&](GameObject& object) {
            for (const auto& component : object.Components()) {
                if (!component->IsEnabled()) continue;
                const auto* image = component->As<Image>();
                const auto* text = image == nullptr ? component->As<Text>() : nullptr;
                if (image == nullptr && text == nullptr) continue;
                const Color base = image != nullptr ? image->color : text->color;
                const float alpha = base.a * CanvasGroup::EffectiveAlpha(object);
                if (!(alpha > 0.0f)) continue;

                UIDrawItem item;
                item.kind = image != nullptr ? UIDrawItem::Kind::Image : UIDrawItem::Kind::Text;
                item.canvas = canvas;
                item.renderMode = canvas->Mode();
                item.sortingOrder = canvas->sortingOrder;
                item.corners = CornersOf(object);
                Vector2 lo(item.corners[0]);
                Vector2 hi(item.corners[0]);
                for (const Vector3& corner : item.corners) {
                    lo = glm::min(lo, Vector2(corner));
                    hi = glm::max(hi, Vector2(corner));
                }
                item.bounds = Rect::MinMax(lo, hi);
                item.color = base.WithAlpha(alpha);
                const Transform& own = object.transform();
                item.unitsToPixels = glm::length(own.TransformPoint({0, 1, 0}) - own.TransformPoint({0, 0, 0}));
                item.image = image;
                item.text = text;
                visit(item);
            }
        });
    }
}

void UISystem::CollectDrawList(std::vector<UIDrawItem>& items) {
    items.clear();
    ForEachDrawItem([&items](const UIDrawItem& item) { items.push_back(item); });
}

GameObject* UISystem::Raycast(Vector2 screenPoint) {
    LayoutAll();
    // Nothing below calls out of the system, so the kept lists cannot change under the walk.
    const std::vector<Canvas*>& canvases = CanvasesInDrawOrder();
    GameObject* hit = nullptr;
    for (auto it = canvases.rbegin(); it != canvases.rend() && hit == nullptr; ++it) {
        Canvas* canvas = *it;
        if (canvas->Mode() != RenderMode::ScreenSpaceOverlay) continue;
        // The last drawn is on top: the tree is walked from the last drawn back, and the first target under
        // the point ends the walk.
        WalkBackward(canvas->gameObject(), true, [&](GameObject& object) {
            if (!IsRaycastTarget(object) || !CanvasGroup::GroupsBlockRaycasts(object) ||
                !ContainsScreenPoint(object, screenPoint)) {
                return false;
            }
            hit = &object;
            return true;
        });
    }
    return hit;
}

Component* UISystem::HandlerFor(GameObject* hit) const {
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->Parent()) {
        for (const auto& component : t->gameObject().Components()) {
            if (!component->IsEnabled()) continue;
            if (IsHandler(*component)) return component.get();
        }
    }
    return nullptr;
}

Component* UISystem::HandlerAt(Vector2 screenPoint) {
    return HandlerFor(Raycast(screenPoint));
}

UISystem::Capture* UISystem::CaptureOf(int pointerId) {
    for (Capture& capture : _captures) {
        if (capture.pointerId == pointerId) return &capture;
    }
    return nullptr;
}

void UISystem::EndCapture(int pointerId) {
    std::erase_if(_captures, [&](const Capture& capture) { return capture.pointerId == pointerId; });
}

Canvas* UISystem::TopModalCanvas() const {
    // Asked every frame: the modal roots are listed again only when the roots or a setting changed.
    const std::vector<Canvas*>& roots = RootCanvases();
    if (_modalRootsAt != _canvasChanges) {
        _modalRoots.clear();
        for (Canvas* canvas : roots) {
            if (canvas->IsModal()) _modalRoots.push_back(canvas);
        }
        _modalRootsAt = _canvasChanges;
    }
    Canvas* top = nullptr;
    for (Canvas* canvas : _modalRoots) {
        if (!canvas->IsShown()) continue;
        if (top == nullptr || canvas->sortingOrder >= top->sortingOrder) top = canvas;
    }
    return top;
}

void UISystem::Dispatch(float dt) {
    // A pointer the backend stopped reporting without a release (a cancelled touch) lets go without a click.
    // The copies below go into buffers kept between frames, so a steady frame allocates nothing.
    std::vector<Capture>& lost = _lostCaptures;
    lost.clear();
    for (const Capture& capture : _captures) {
        const bool reported = std::any_of(_input.pointers.begin(), _input.pointers.end(),
                                          [&](const PointerState& p) { return p.id == capture.pointerId; });
        if (!reported) lost.push_back(capture);
    }
    for (const Capture& capture : lost) {
        if (Joystick* joystick = capture.joystick.Get();
            joystick != nullptr && joystick->_pointerId == capture.pointerId) {
            joystick->LetGo();
        }
        EndCapture(capture.pointerId);
    }

    // A copy: click handlers may change the input (a test or tool calling SetInput).
    std::vector<PointerState>& pointers = _dispatchedPointers;
    pointers.assign(_input.pointers.begin(), _input.pointers.end());
    for (const PointerState& pointer : pointers) {
        if (pointer.pressed) {
            OnPress(pointer);
        } else if (pointer.down) {
            OnHold(pointer);
        }
        if (pointer.released) OnRelease(pointer);
    }

    Canvas* modal = TopModalCanvas();
    _navigator.Update(_input, dt, modal, *this);

    // Keys and the gamepad steer every joystick no pointer holds, unless a modal screen has them.
    // A copy: handlers may disable joysticks.
    const InputState noDevices;
    std::vector<Joystick*>& joysticks = _dispatchedJoysticks;
    joysticks.assign(_joysticks.begin(), _joysticks.end());
    for (Joystick* joystick : joysticks) {
        if (std::find(_joysticks.begin(), _joysticks.end(), joystick) == _joysticks.end()) continue;
        if (!joystick->IsHeld()) joystick->ApplyDevices(modal != nullptr ? noDevices : _input);
    }

    // The edges have been delivered: a state set once is not pressed or released again next frame.
    std::erase_if(_input.pointers, [](const PointerState& p) { return p.released || !p.down; });
    for (PointerState& pointer : _input.pointers)
        pointer.pressed = false;
}

void UISystem::OnPress(const PointerState& pointer) {
    _navigator.OnPointerPressed();
    EndCapture(pointer.id);
    Component* handler = HandlerAt(pointer.position);
    if (handler == nullptr) return;
    if (auto* button = handler->As<Button>()) {
        if (button->IsInteractable()) _captures.push_back({pointer.id, Ref<Button>(button), {}, {}});
    } else if (auto* slider = handler->As<Slider>()) {
        if (slider->IsInteractable()) {
            _captures.push_back({pointer.id, {}, Ref<Slider>(slider), {}});
            OnHold(pointer);
        }
    } else if (auto* joystick = handler->As<Joystick>()) {
        if (joystick->IsActiveAndEnabled() && !joystick->IsHeld() &&
            CanvasGroup::GroupsAllowInteraction(joystick->gameObject())) {
            joystick->_pointerId = pointer.id;
            _captures.push_back({pointer.id, {}, {}, Ref<Joystick>(joystick)});
            joystick->Grab(pointer.position);
        }
    }
}

void UISystem::OnHold(const PointerState& pointer) {
    Capture* capture = CaptureOf(pointer.id);
    if (capture == nullptr) return;
    if (Slider* slider = capture->slider.Get()) {
        const auto* area = slider->GetComponent<RectTransform>();
        Vector2 local;
        if (slider->IsInteractable() && area != nullptr && area->ScreenPointToLocalPoint(pointer.position, local)) {
            const Rect rect = area->LocalRect();
            if (rect.width > 0.0f) slider->SetNormalizedValue((local.x - rect.xMin()) / rect.width);
        }
    } else if (Joystick* joystick = capture->joystick.Get()) {
        if (joystick->_pointerId == pointer.id) {
            joystick->Drag(pointer.position);
        } else {
            EndCapture(pointer.id); // the joystick was disabled and let go meanwhile
        }
    }
}

void UISystem::OnRelease(const PointerState& pointer) {
    Capture* found = CaptureOf(pointer.id);
    if (found == nullptr) return;
    const Capture capture = *found;
    // The capture ends before any handler runs, so a handler that presses again starts afresh.
    EndCapture(pointer.id);
    if (Joystick* joystick = capture.joystick.Get(); joystick != nullptr && joystick->_pointerId == pointer.id) {
        joystick->LetGo();
    }
    if (Button* button = capture.button.Get()) {
        if (HandlerAt(pointer.position) == button) button->Click();
    }
}

} // namespace engine
