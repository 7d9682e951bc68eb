#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class UISystem;

/// How a canvas is shown.
enum class RenderMode : int32_t {
    ScreenSpaceOverlay, ///< drawn over the scene, filling the screen; scaled from the reference resolution
    WorldSpace,         ///< a panel in the scene: its Transform places it, its RectTransform sizes it
};

/// The root of a widget tree. Its enabled flag shows or hides the whole tree (and stops its buttons).
/// An overlay canvas fills the screen: its size in canvas units is the screen size divided by the scale
/// factor, which grows the reference resolution to the screen by a blend of the width and height ratios
/// (a geometric blend). The UISystem keeps an overlay canvas's Transform at the screen centre (pixels) with
/// the scale factor as its scale.
/// A canvas below another canvas is nested: it shows or hides its part of the tree and takes its
/// parent's order and scale.
class Canvas : public Component {
public:
    /// Pressed by the gamepad's cancel button while this canvas is the shown modal one (a close button).
    Ref<Button> cancelButton;
    int sortingOrder = 0; ///< root canvases are drawn in ascending order; higher is on top

    /// A modal root canvas (a screen over the game): while it is shown, keys and the gamepad move
    /// between its buttons instead of steering joysticks.
    bool IsModal() const { return _modal; }
    void SetModal(bool modal);

    // The settings the canvas rectangle is worked out from. Set through these, so that a layout pass can tell
    // from one number that none of them changed.
    RenderMode Mode() const { return _renderMode; }
    void SetMode(RenderMode mode);
    /// Canvas units the layout is authored in.
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    /// 0 scales by the width ratio, 1 by the height ratio, between blends.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit, from the scene's screen; 1 for a world-space canvas.
    float ScaleFactor() const;
    /// The canvas rectangle relative to its centre, canvas units (the screen for an overlay canvas).
    Rect CanvasRect() const;
    /// A screen point (pixels, origin lower-left) as a point of the canvas, relative to its centre.
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;
    /// A point of the canvas (relative to its centre) as a screen point; the inverse of ScreenToCanvasPoint.
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;

    /// True for a canvas with no canvas above it.
    bool IsRootCanvas() const;
    /// The canvas at the top of this one's tree (itself when it is a root).
    Canvas& RootCanvas();
    /// True when this canvas and every canvas above it are enabled and its object is active.
    bool IsShown() const;
    /// True when a canvas on `object` is disabled (it hides its part of the tree).
    static bool HasDisabledCanvas(const GameObject& object);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class RectTransform;
    friend class UISystem;

    /// What a root canvas's rectangle is worked out from besides the tree and its RectTransform's fields.
    struct RectInputs {
        int screenWidth = 0;
        int screenHeight = 0;
        RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
        Vector2 referenceResolution{0.0f};
        float matchWidthOrHeight = 0.0f;
        bool operator==(const RectInputs&) const = default;
    };
    /// What the placement of a root canvas follows: what its rectangle is worked out from and where its
    /// Transform is.
    struct Placement {
        RectInputs rectInputs;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{0.0f};
    };
    RectInputs CurrentRectInputs(const Screen& screen) const;

    /// Places a root canvas anew when its placement changed since the last time, and marks the widgets
    /// inside it for layout when that changed the canvas rectangle. `screen` is the scene's.
    void PlaceIfChanged(const Screen& screen);
    /// True when the placement is the one last placed, told field by field.
    bool PlacedAsBefore(const Screen& screen) const;
    /// True when the Transform is where the last placement found it.
    bool TransformAsPlaced() const;
    /// Puts an overlay root canvas's Transform at the screen centre, scaled by the scale factor.
    void PlaceOnScreen();
    Placement CurrentPlacement(const Screen& screen) const;
    /// Tells the UISystem that a setting was written, so its next layout pass checks every root canvas.
    void SettingsWritten();

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.5f;
    bool _modal = false;
    UISystem* _system = nullptr; // set at set-up
    bool _everPlaced = false;
    Placement _placed;
    Rect _placedRect;

    struct ScaleInputs {
        int screenWidth = 0;
        int screenHeight = 0;
        Vector2 referenceResolution{0.0f};
        float matchWidthOrHeight = -1.0f;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs _scaleInputs; // what _scale was worked out from
    mutable float _scale = 1.0f;
    Canvas* _root = nullptr;  // the canvas at the top, found at _rootFoundAt
    uint64_t _rootFoundAt = 0; // the scene's hierarchy version then; 0 before the first search
};

} // namespace engine
