#pragma once

#include "engine/core/Component.h"

#include <array>
#include <limits>

namespace engine {
class Canvas;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

/// An arrow that turns to face a place, with its distance read out: "36.0m" for 12 scene units (a
/// scene unit reads as three metres). Arrow and read-out vanish within the minimum distance.
class PointerController : public engine::Component {
public:
    /// The place pointed at.
    void SetTargetTransform(engine::Transform* target) { _targetTransform = target; }
    void SetArrow(engine::GameObject* arrow) { _arrow = arrow; }
    /// The read-out's canvas and text.
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    void SetCounterText(engine::Text* text) { _counterText = text; }
    /// Scene units within which arrow and read-out hide.
    void SetMinDistance(float units) { _minDistance = units; }

    /// Turns toward the target (world up as up).
    void Update() override;
    /// Reads out the distance and shows or hides arrow and read-out, after the frame's moves.
    void LateUpdate() override;

private:
    /// Writes the read-out of `metres`, formatting it only when the shown text would change.
    void ShowMetres(float metres);

    engine::Transform* _targetTransform = nullptr;
    engine::GameObject* _arrow = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::Text* _counterText = nullptr;
    float _minDistance = 2.0f;
    std::array<char, 24> _shown{}; ///< the read-out last written, so an unchanged one writes nothing
    double _shownTenths = std::numeric_limits<double>::quiet_NaN(); ///< what it rounds to; NaN when unknown
};

} // namespace game
