/*
 * Toggles camera objects on and off, with one flag that makes the per-step idle and run switching
 * stand back while a wall camera is in charge.
 */
#include "game/controllers/CameraSwitchController.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraSwitchController::SwitchIdle(bool isActive) {
    if (_wallOpening) return;
    // Called every physics step: only a change of camera touches the objects.
    if (_cameraIdle != nullptr && _cameraIdle->ActiveSelf() != isActive) _cameraIdle->SetActive(isActive);
    if (_cameraRun != nullptr && _cameraRun->ActiveSelf() == isActive) _cameraRun->SetActive(!isActive);
}

void CameraSwitchController::SwitchWall(bool isActive, int32_t wallLevel) {
    _wallOpening = isActive;
    const int64_t index = static_cast<int64_t>(wallLevel) - 1;
    if (index >= 0 && index < static_cast<int64_t>(_cameraWalls.size())) {
        if (engine::GameObject* wallCamera = _cameraWalls[static_cast<size_t>(index)]) wallCamera->SetActive(isActive);
    }
    // The running camera is left as it was; once the flag is down, the next SwitchIdle sets the
    // idle and running pair opposite again.
    if (_cameraIdle != nullptr) _cameraIdle->SetActive(!isActive);
}

} // namespace game
