/*
 * Recycles the memory of coroutine frames per thread, handles ownership of a coroutine through its
 * handle, and turns each awaited wait into a resume condition. The awaiters only write that
 * condition into the promise; the scheduler copies it after the routine suspends and tests it in
 * its passes. They read the clock through the promise's scheduler pointer, so Start sets it before
 * the first resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

#include <array>
#include <new>
#include <vector>

namespace engine {
namespace detail {
namespace {

// Frames are kept by size, in steps of this many bytes up to the largest kept; larger ones come and go.
constexpr std::size_t FrameStep = 64;
constexpr std::size_t KeptClasses = 64;

struct FramePool {
    std::array<std::vector<void*>, KeptClasses> free;
    ~FramePool() {
        for (std::vector<void*>& frames : free) {
            for (void* frame : frames)
                ::operator delete(frame);
        }
    }
};

FramePool& ThreadFrames() {
    thread_local FramePool pool;
    return pool;
}

// Rounds up: 100 bytes give class 2, a 128-byte block. The largest kept class is 63, or 4032
// bytes.
std::size_t ClassOf(std::size_t size) { return (size + FrameStep - 1) / FrameStep; }

} // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= KeptClasses) return ::operator new(size);
    std::vector<void*>& frames = ThreadFrames().free[sizeClass];
    // Allocates the full class size, not the requested one, so a recycled frame fits any later
    // request of its class.
    if (frames.empty()) return ::operator new(sizeClass * FrameStep);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= KeptClasses) {
        ::operator delete(frame);
        return;
    }
    // The size must be the one given at allocation, or the frame lands in a list of the wrong
    // class.
    std::vector<void*>& frames = ThreadFrames().free[sizeClass];
    try {
        frames.push_back(frame);
    } catch (...) {
        ::operator delete(frame); // no room to keep it: it goes back to the heap
    }
}

} // namespace detail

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
    // Emptied so that the destructor does not destroy a frame the caller now owns.
    _handle = {};
    return handle;
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    const Time& time = promise.scheduler->time();
    promise.wait = RoutineWait::Seconds;
    promise.resumeTime = static_cast<double>(time.time) + seconds;
    // Even a zero-second wait skips to the next frame; otherwise a routine resumed by the
    // NextFrame pass could run again in the Seconds pass right after it.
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
