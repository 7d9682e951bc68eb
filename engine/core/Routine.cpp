#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

Routine::Handle Routine::Release() {
    Handle handle = _handle;
    _handle = {};
    return handle;
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    const Time& time = promise.scheduler->time();
    promise.wait = RoutineWait::Seconds;
    promise.resumeTime = static_cast<double>(time.time) + seconds;
    promise.resumeFrame = time.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::NextFrame;
    promise.resumeFrame = promise.scheduler->time().frameCount + 1;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::EndOfFrame;
    promise.resumeFrame = promise.scheduler->time().frameCount;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    const Time& time = promise.scheduler->time();
    promise.wait = RoutineWait::FixedUpdate;
    // Awaited inside a fixed step, the wait ends after that step's physics; elsewhere after the next.
    promise.resumeFixedStep = time.inFixedTimeStep ? time.fixedStepCount : time.fixedStepCount + 1;
}

} // namespace engine
