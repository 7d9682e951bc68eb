#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UINavigator.h"
#include "engine/ui/UIDrawItem.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class Joystick;
class RectTransform;
class Scene;
class Slider;

/// Lays out the scene's widget trees, hands presses to buttons, sliders and joysticks, lets keys and
/// the gamepad move between buttons and press them (UINavigator), and lists what to draw. Input set with SetInput is dispatched at the start of the next frame (BeginFrame), before the
/// fixed steps, so the whole frame sees the same joystick and clicks.
///
/// Hit testing: the topmost raycast target under a press (the last drawn Image or
/// Text with raycastTarget, or Button, Slider or Joystick, on a shown overlay canvas, not under a canvas
/// group that lets raycasts through) takes it, and the nearest enabled Button, Slider or Joystick on that
/// object or above it handles it. A press on a target with no handler, or whose handler is not
/// interactable, is swallowed, so a panel blocks the buttons beneath it. A button clicks when the press
/// is released over it. World-space canvases are drawn but take no presses.
class UISystem : public SceneSystem {
public:
    explicit UISystem(Scene& scene);
    ~UISystem() override;

    /// The scene's UI system, added on first use.
    static UISystem& Of(Scene& scene);

    /// Replaces the devices' state; it is dispatched at the start of the next frame. After dispatch its
    /// press and release edges are cleared and released pointers dropped, so a state set once presses once.
    void SetInput(const InputState& input);
    const InputState& Input() const { return _input; }

    void BeginFrame(float dt) override;
    void AfterLateUpdate(float dt) override;

    /// Brings the Transform of every widget marked since the last pass in step with its layout (see
    /// RectTransform); places the root canvases and the sliders' parts first.
    void LayoutAll();
    /// Root canvases that are shown, in draw order. The list is kept by the system and valid until
    /// the next call.
    const std::vector<Canvas*>& CanvasesInDrawOrder() const;
    /// Lays out, then calls `visit` for every widget to draw, in draw order (see UIDrawItem).
    void ForEachDrawItem(const std::function<void(const UIDrawItem&)>& visit);
    /// Lays out and puts the draw list (see UIDrawItem) into `items`, replacing what it held; a list
    /// kept from frame to frame fills without allocating.
    void CollectDrawList(std::vector<UIDrawItem>& items);

    /// The topmost raycast target under a screen point (pixels, origin lower-left), or null.
    GameObject* Raycast(Vector2 screenPoint);
    /// The component that would handle a press at a screen point (Button, Slider or Joystick), or null.
    Component* HandlerAt(Vector2 screenPoint);
    /// True when a press at the screen point would land on the UI (handled or blocked).
    bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    /// The shown modal root canvas drawn on top, or null. While there is one, keys and the gamepad
    /// work its buttons (see UINavigator) and steer no joystick.
    Canvas* TopModalCanvas() const;
    /// The button the keyboard or gamepad has selected, while its selection is to be shown; else null.
    Button* HighlightedButton() const { return _navigator.Highlighted(); }

    /// Counts the widget sizes (size deltas) written with a new value: while it stands, no widget's size delta
    /// changed, for a component that follows one without reading it every frame.
    uint64_t SizeWrites() const { return _sizeWrites; }

private:
    friend class Canvas;
    friend class Joystick;
    friend class RectTransform;
    friend class Slider;

    struct Capture {
        int pointerId = PointerState::MouseId;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<Joystick> joystick;
    };

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);
    void AddSlider(Slider& slider);
    void RemoveSlider(Slider& slider);

    /// The root canvases, in the order they woke; found again only when the tree or the canvases change.
    const std::vector<Canvas*>& RootCanvases() const;
    /// Places the root canvases whose placement changed (see Canvas::PlaceIfChanged).
    void PlaceRootCanvases();
    void Dispatch(float dt);
    void OnPress(const PointerState& pointer);
    void OnHold(const PointerState& pointer);
    void OnRelease(const PointerState& pointer);
    Capture* CaptureOf(int pointerId);
    void EndCapture(int pointerId);
    Component* HandlerFor(GameObject* hit) const;

    InputState _input;
    std::vector<Canvas*> _canvases;    ///< in the order they woke
    mutable std::vector<Canvas*> _roots;  ///< RootCanvases' list
    mutable uint64_t _rootsFoundAt = 0;   ///< the scene's hierarchy version then; 0 when it must be found again
    /// Counts what may leave a root canvas's placement other than the last full check found it, its Transform
    /// aside: a canvas added or removed, another list of roots, a setting written, a canvas placed.
    mutable uint64_t _canvasChanges = 0;
    /// What every root canvas was last checked against in full: the screen's size and _canvasChanges.
    struct CanvasCheck {
        int screenWidth = 0;
        int screenHeight = 0;
        uint64_t canvasChanges = ~uint64_t{0};
        bool operator==(const CanvasCheck&) const = default;
    };
    CanvasCheck _canvasCheck;
    mutable std::vector<Canvas*> _modalRoots; ///< the modal roots, in the order of the roots
    mutable uint64_t _modalRootsAt = ~uint64_t{0}; ///< _canvasChanges when they were listed
    std::vector<Canvas*> _overlayRoots; ///< the root canvases drawn over the screen, as at the last full check
    std::vector<Joystick*> _joysticks; ///< enabled joysticks, in the order they were enabled
    std::vector<Slider*> _sliders;     ///< in the order they woke
    std::vector<RectTransform*> _dirtyRects; ///< widgets marked for layout, each once
    /// Counts the anchors written with a new value and the widgets set up or removed, so that a slider can
    /// tell that its parts' anchors are as it left them.
    uint64_t _anchorWrites = 0;
    uint64_t _sizeWrites = 0; ///< see SizeWrites
    uint64_t _sliderChanges = 0; ///< counts the sliders set up and their values, ranges and parts changed
    /// The two counts just after the sliders were last refreshed: while both stand, each slider's anchors are
    /// as it left them.
    struct SliderCheck {
        uint64_t sliderChanges = ~uint64_t{0};
        uint64_t anchorWrites = ~uint64_t{0};
        bool operator==(const SliderCheck&) const = default;
    };
    SliderCheck _sliderCheck;
    mutable std::vector<Canvas*> _drawOrder; ///< CanvasesInDrawOrder's list
    // Copies taken while input is dispatched, kept so that a steady frame allocates nothing.
    std::vector<Capture> _lostCaptures;
    std::vector<PointerState> _dispatchedPointers;
    std::vector<Joystick*> _dispatchedJoysticks;
    std::vector<Capture> _captures;    ///< one per pointer that pressed on a handler and is still down
    UINavigator _navigator;
};

} // namespace engine
