#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <array>
#include <cstddef>
#include <cstdint>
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
        size_t slot = 0; // its place in _entries and _waits
        bool running = false;
        bool stopped = false;
    };
    /// What a pass asks of a routine, one after the other in a list beside the entries, so that a pass reads
    /// one short run of memory and opens only the entries it resumes: the routine's wait and when it ends
    /// (copied from the routine), and whether it still runs.
    struct Wait {
        RoutineWait wait = RoutineWait::None;
        bool live = false; // neither stopped nor ended
        int64_t resumeFrame = 0;
        int64_t resumeFixedStep = 0;
        double resumeTime = 0.0;
    };

    void Resume(Entry& entry);
    void ResumeWhere(RoutineWait wait);
    void Compact();
    void Finish(Entry& entry);
    /// Moves a live routine's entry from the count of its wait to that of `wait`.
    void SetWait(Entry& entry, RoutineWait wait);

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<Wait> _waits; ///< one a routine of _entries, in the same order
    /// The routines' owners in the same order, apart: StopAll, asked whenever a component is disabled or
    /// removed, reads only these.
    std::vector<const Component*> _owners;
    std::vector<std::unique_ptr<Entry>> _spareEntries; ///< of ended routines, for reuse
    uint64_t _lastId = 0;
    int _passDepth = 0;
    /// Live routines by what they wait for, so a pass with none to resume is skipped.
    std::array<size_t, static_cast<size_t>(RoutineWait::FixedUpdate) + 1> _waiting{};
    bool _anyEnded = false; ///< a routine ended since the last Compact
};

} // namespace engine
