#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenSystem;

/// Identifies one tween inside its system; the generation tells a reused slot from the old tween.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

/// A handle to a running tween. Cheap to copy and safe to keep: once the tween has ended (completed,
/// killed, its target destroyed or its system gone) every call is a no-op and the queries read false.
/// Settings return the handle, so they chain: `tweens.Move(t, to, 0.5f).SetEase(Ease::InSine).OnComplete(f);`
class Tween {
public:
    Tween() = default;

    /// Sets the ease of a move, scale or value tween (default OutQuad). Punches and shakes keep their own.
    Tween& SetEase(Ease ease);
    /// Waits `delaySeconds` of game time before the tween reads its start value and begins.
    /// Only before the tween has begun; later calls are a programmer error and are ignored.
    Tween& SetDelay(float delaySeconds);
    /// Sets (replaces) the function called once when the tween reaches its end, after the end value is set.
    /// It may start and kill tweens. Not called when the tween is killed without completing or when its
    /// target is destroyed.
    Tween& OnComplete(std::function<void()> callback);
    /// Stops advancing the tween until Play; time spent paused does not count.
    Tween& Pause();
    Tween& Play();

    /// Ends the tween. With `complete` it first jumps to the end value and calls the completion callback
    /// (unless the target has been destroyed, in which case it ends silently).
    void Kill(bool complete = false);

    /// True until the tween has ended, whether or not it is paused.
    bool IsActive() const;
    /// True while the tween is active and not paused (its delay counts as playing).
    bool IsPlaying() const;

private:
    friend class TweenSystem;
    Tween(std::weak_ptr<TweenSystem*> system, TweenId id) : _system(std::move(system)), _id(id) {}
    TweenSystem* System() const;

    std::weak_ptr<TweenSystem*> _system;
    TweenId _id;
};

} // namespace engine
