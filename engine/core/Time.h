#pragma once

#include <cstdint>

namespace engine {

/// Game time of one scene. The scene advances it; components only read it.
/// Inside FixedUpdate and the physics step `deltaTime` is the fixed step and `time` the fixed time.
struct Time {
    float time = 0.0f;              ///< seconds of scaled game time since the scene started
    float deltaTime = 0.0f;         ///< seconds of the current frame (or fixed step)
    float unscaledDeltaTime = 0.0f; ///< seconds of the current frame before scaling and capping
    float fixedTime = 0.0f;         ///< game time at the start of the current fixed step
    float fixedDeltaTime = 0.02f;   ///< length of a fixed step
    float maximumDeltaTime = 0.3333333f; ///< longest frame that is simulated; longer frames are cut
    float timeScale = 1.0f;
    int64_t frameCount = 0;         ///< frames begun so far; the first frame is 1
    int64_t fixedStepCount = 0;     ///< fixed steps begun so far
    bool inFixedTimeStep = false;
};

} // namespace engine
