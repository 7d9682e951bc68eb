#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

/// Chooses the camera that shows the game by activating camera objects: the idle camera while the
/// submarine stands still, the running camera while it moves, and a wall's camera while that wall
/// opens (idle switching is suspended meanwhile).
class CameraSwitchController : public engine::Component {
public:
    void SetCameraIdle(engine::GameObject* camera) { _cameraIdle = camera; }
    void SetCameraRun(engine::GameObject* camera) { _cameraRun = camera; }
    /// One entry per wall level: entry i belongs to the wall whose open level is i + 1; may be null.
    void SetCameraWalls(std::vector<engine::GameObject*> cameras) { _cameraWalls = std::move(cameras); }

    /// True while a wall camera is showing (idle switching suspended).
    bool IsWallOpening() const { return _wallOpening; }

    /// Each physics step from the submarine: idle camera on when `isActive`, else the running one.
    /// Ignored while a wall opens.
    void SwitchIdle(bool isActive);
    /// At the start (true) and end (false) of a wall's opening: enters or leaves wall mode, shows or
    /// hides that wall's camera (if it has one), and hides the idle camera while the wall opens.
    void SwitchWall(bool isActive, int32_t wallLevel);

private:
    engine::GameObject* _cameraIdle = nullptr;
    engine::GameObject* _cameraRun = nullptr;
    std::vector<engine::GameObject*> _cameraWalls;
    bool _wallOpening = false;
};

} // namespace game
