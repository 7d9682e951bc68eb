#pragma once

namespace engine {
class Canvas;
class Joystick;
class Scene;
} // namespace engine

namespace game {

/// The screen overlay canvas every display lives on (portrait reference resolution).
engine::Canvas& BuildScreenCanvas(engine::Scene& scene);

/// The on-screen joystick at the bottom centre of `canvas`: its touch area, ring and handle.
engine::Joystick& BuildJoystick(engine::Scene& scene, engine::Canvas& canvas);

} // namespace game
