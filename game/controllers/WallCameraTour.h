#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

/// The cameras of the walls that open at the same account level, gathered under one object: the
/// camera switch shows that object for the level, and while it is active the cameras take turns,
/// each shown for an equal share of the opening, in wall order, so every opening wall is seen.
class WallCameraTour : public engine::Component {
public:
    /// The walls' cameras, in wall order; each stays active only during its turn.
    void SetCameras(std::vector<engine::GameObject*> cameras) { _cameras = std::move(cameras); }
    /// Seconds of game time each camera is shown before the next one; the last stays on.
    void SetSecondsEach(float seconds) { _secondsEach = seconds; }

    void OnEnable() override;
    void Update() override;

private:
    void Show(size_t index);

    std::vector<engine::GameObject*> _cameras;
    float _secondsEach = 1.0f;
    float _elapsed = 0.0f;
};

} // namespace game
