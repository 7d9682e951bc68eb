/*
 * Sets the scene's target frame rate to 60 on Awake, replacing the value held before.
 */
#include "game/animations/ApplicationFPS60.h"

#include "engine/render/RenderSettings.h"

namespace game {
namespace {

constexpr int TargetFrameRate = 60;

} // namespace

void ApplicationFPS60::Awake() {
    engine::RenderSettings::Of(scene()).targetFrameRate = TargetFrameRate;
}

} // namespace game
