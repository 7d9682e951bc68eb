#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class AudioSource;
class Canvas;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class CameraSwitchController;

/// One wall between areas; it opens for good once the account level reaches its OpenLevel.
class LevelWallController : public engine::Component {
public:
    /// The part of the wall that sinks when it opens.
    void SetMovingWallTransform(engine::Transform* movingWall) { _movingWallTransform = movingWall; }
    /// The panel shown on the closed wall.
    void SetWallLimitPanel(engine::Canvas* panel) { _wallLimitPanel = panel; }
    /// The blocking collider's object; deactivated when the wall opens.
    void SetWallCollider(engine::GameObject* wallCollider) { _wallCollider = wallCollider; }
    /// Heard as the wall sinks in its animated opening; none is silent.
    void SetOpenSound(engine::AudioSource* sound) { _openSound = sound; }
    void SetCameraSwitch(CameraSwitchController* cameraSwitch) { _cameraSwitch = cameraSwitch; }
    void SetOpenLevel(int32_t level) { _openLevel = level; }
    /// How far (scene units) the moving part sinks.
    void SetMoveDownValue(float units) { _moveDownValue = units; }
    /// Seconds of the animated sinking.
    void SetMoveDownDuration(float seconds) { _moveDownDuration = seconds; }

    /// Account level that opens the wall.
    int32_t OpenLevel() const { return _openLevel; }
    bool IsOpened() const { return _isOpened; }

    /// Animated opening shown through the wall's camera; does nothing once open.
    void OpenWall();
    /// Immediate opening (0.1 s sink, no camera); does nothing once open.
    void ForceOpenWall();
    /// Marks the wall open, disables its panel and deactivates its collider.
    void DisableWall();

private:
    engine::Transform* _movingWallTransform = nullptr;
    engine::Canvas* _wallLimitPanel = nullptr;
    engine::AudioSource* _openSound = nullptr;
    engine::GameObject* _wallCollider = nullptr;
    CameraSwitchController* _cameraSwitch = nullptr;
    int32_t _openLevel = 0;
    float _moveDownValue = 10.0f;
    float _moveDownDuration = 2.0f;
    bool _isOpened = false;
};

} // namespace game
