#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class RoutineScheduler;

namespace detail {
/// Memory for routine frames, kept for reuse when a routine ends, so starting one in a steady game (a
/// notice, a respawn) allocates nothing once as many have run at once before. Per thread.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
} // namespace detail

/// What a suspended routine waits for.
enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, FixedUpdate };

/// A timed routine: a C++20 coroutine returning Routine, started with Component::StartCoroutine.
/// It runs at once up to its first co_await of WaitForSeconds, NextFrame, WaitForEndOfFrame or
/// WaitForFixedUpdate; the scene resumes it at the matching point of a later frame.
class Routine {
public:
    struct promise_type {
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait = RoutineWait::None;
        double resumeTime = 0.0;    ///< game time at which a Seconds wait ends
        int64_t resumeFrame = 0;    ///< first frame in which a wait may end
        int64_t resumeFixedStep = 0; ///< first fixed step after which a FixedUpdate wait ends
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to its new owner (the scheduler); this Routine becomes empty.
    Handle Release();

private:
    Handle _handle;
};

/// Waits `seconds` of game time. One object may be awaited any number of times.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float delaySeconds) : seconds(delaySeconds) {}

    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle handle) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{seconds}; }
};

/// Waits until the next frame's update phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Waits until the end of the current frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Waits until after the physics of the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Identifies a started routine, for StopCoroutine. Empty when the routine could not start.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace engine
