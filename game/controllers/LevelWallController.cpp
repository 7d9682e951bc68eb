/*
 * Opens a wall either as a scene with camera, sound and a slow sink, or at once. Both ways go
 * through DisableWall, which sets _isOpened and so makes later calls of either do nothing.
 */
#include "game/controllers/LevelWallController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "game/controllers/CameraSwitchController.h"

namespace game {
namespace {

constexpr float ForceOpenSeconds = 0.1f;

} // namespace

void LevelWallController::DisableWall() {
    _isOpened = true;
    if (_wallLimitPanel != nullptr) _wallLimitPanel->SetEnabled(false);
    if (_wallCollider != nullptr) _wallCollider->SetActive(false);
}

void LevelWallController::ForceOpenWall() {
    if (_isOpened) return;
    DisableWall();
    if (_movingWallTransform == nullptr) return;
    // The target is relative to the current position, so the _isOpened check matters: from height
    // 0 with the default 10 the wall ends at -10, and a second run would sink it further.
    const engine::Vector3 to = _movingWallTransform->Position() - engine::Up() * _moveDownValue;
    engine::TweenSystem::Of(scene()).Move(*_movingWallTransform, to, ForceOpenSeconds);
}

void LevelWallController::OpenWall() {
    if (_isOpened) return;
    if (_cameraSwitch != nullptr) _cameraSwitch->SwitchWall(true, _openLevel);
    if (_openSound != nullptr && _openSound->IsActiveAndEnabled()) _openSound->Play();
    DisableWall();
    const auto endWallMode = [this] {
        if (_cameraSwitch != nullptr) _cameraSwitch->SwitchWall(false, _openLevel);
    };
    // With no moving part there is no tween to complete, so the camera is switched back right
    // away.
    if (_movingWallTransform == nullptr) {
        endWallMode();
        return;
    }
    const engine::Vector3 to = _movingWallTransform->Position() - engine::Up() * _moveDownValue;
    engine::TweenSystem::Of(scene()).Move(*_movingWallTransform, to, _moveDownDuration).OnComplete(endWallMode);
}

} // namespace game
