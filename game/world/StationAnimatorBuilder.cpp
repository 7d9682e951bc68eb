/*
 * Adds an animator that starts in Idle and maps two hashed triggers to states, then gives it and
 * the model to a StationAnimation, whose class supplies the open state's name.
 */
#include "game/world/StationAnimatorBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/animations/StationAnimation.h"

namespace game {

engine::Animator& BuildStationAnimator(engine::GameObject& station, engine::Transform& model) {
    auto& animator = station.AddComponent<engine::Animator>();
    animator.MapTrigger(engine::Animator::StringToHash("Enter"), StationAnimation::OpenState);
    animator.MapTrigger(engine::Animator::StringToHash("Exit"), "Idle");
    animator.Play("Idle");
    station.AddComponent<StationAnimation>().Set(&animator, &model);
    return animator;
}

} // namespace game
