#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

/// Runs the routines of one scene. Routines resume in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs it to its first wait and returns its id (empty if it ended there).
    Coroutine Start(Component& owner, Routine routine);
    /// Ends a routine; a routine may stop itself, and ends when it next suspends.
    void Stop(Coroutine coroutine);
    void StopAll(const Component& owner);

    /// Resume points of the frame, called by the scene in its fixed order.
    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    const Time& time() const { return _time; }
    size_t RunningCount() const;

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        Routine::Handle handle;
        RoutineWait wait = RoutineWait::None; // the routine's wait, copied here so passes need not open it
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& entry);
    void ResumeWhere(RoutineWait wait);
    void Compact();
    static void Finish(Entry& entry);

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spareEntries; ///< of ended routines, for reuse
    uint64_t _lastId = 0;
    int _passDepth = 0;
};

} // namespace engine
