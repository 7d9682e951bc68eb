#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Room for this many routines at once before the lists grow: a new peak of routines (a burst of notices)
// late in a game would otherwise allocate in a frame that is otherwise steady.
constexpr size_t ExpectedRoutines = 256;

} // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {
    _entries.reserve(ExpectedRoutines);
    _spareEntries.reserve(ExpectedRoutines);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry->handle) entry->handle.destroy();
    }
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().scheduler = this;
    // Entries of ended routines are kept for new ones, so starting a routine in a steady game allocates nothing.
    std::unique_ptr<Entry> fresh;
    if (_spareEntries.empty()) {
        fresh = std::make_unique<Entry>();
    } else {
        fresh = std::move(_spareEntries.back());
        _spareEntries.pop_back();
    }
    *fresh = Entry{++_lastId, &owner, handle};
    ++_waiting[static_cast<size_t>(RoutineWait::None)];
    _entries.push_back(std::move(fresh));
    const uint64_t id = _entries.back()->id;
    // Resume through a stable pointer: the routine may start further routines, growing the list.
    Entry* entry = _entries.back().get();
    Resume(*entry);
    const bool stillRunning = entry->handle != nullptr;
    if (_passDepth == 0) Compact();
    return stillRunning ? Coroutine{id} : Coroutine{};
}

void RoutineScheduler::Stop(Coroutine coroutine) {
    for (auto& entry : _entries) {
        if (entry->id != coroutine.id) continue;
        entry->stopped = true;
        if (!entry->running) Finish(*entry);
        return;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : _entries) {
        if (entry->owner != &owner || entry->stopped) continue;
        entry->stopped = true;
        if (!entry->running) Finish(*entry);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    if (entry.handle) {
        --_waiting[static_cast<size_t>(entry.wait)];
        entry.handle.destroy();
        entry.handle = {};
        _anyEnded = true;
    }
}

void RoutineScheduler::SetWait(Entry& entry, RoutineWait wait) {
    --_waiting[static_cast<size_t>(entry.wait)];
    ++_waiting[static_cast<size_t>(wait)];
    entry.wait = wait;
}

void RoutineScheduler::Resume(Entry& entry) {
    if (entry.stopped || !entry.handle) return;
    entry.running = true;
    entry.handle.promise().wait = RoutineWait::None;
    entry.handle.resume();
    entry.running = false;
    auto& promise = entry.handle.promise();
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& error) {
            Log::Exception(std::string("Routine threw: ") + error.what());
        } catch (...) {
            Log::Exception("Routine threw an unknown exception");
        }
        Finish(entry);
        return;
    }
    // A routine that stopped itself, or ran to its end, is freed now that it has suspended.
    if (entry.stopped || entry.handle.done()) {
        Finish(entry);
        return;
    }
    SetWait(entry, promise.wait);
    entry.resumeTime = promise.resumeTime;
    entry.resumeFrame = promise.resumeFrame;
    entry.resumeFixedStep = promise.resumeFixedStep;
}

void RoutineScheduler::ResumeWhere(RoutineWait wait) {
    // With no routine waiting for this point there is nothing to resume, and nothing ends to be compacted.
    if (_waiting[static_cast<size_t>(wait)] == 0) return;
    ++_passDepth;
    // Routines started during the pass already ran to their first wait; they are not resumed again.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.stopped || !entry.handle || entry.wait != wait) continue;
        bool due = false;
        switch (wait) {
        case RoutineWait::Seconds:
            due = _time.frameCount >= entry.resumeFrame && static_cast<double>(_time.time) >= entry.resumeTime;
            break;
        case RoutineWait::NextFrame: due = _time.frameCount >= entry.resumeFrame; break;
        case RoutineWait::EndOfFrame: due = _time.frameCount >= entry.resumeFrame; break;
        case RoutineWait::FixedUpdate: due = _time.fixedStepCount >= entry.resumeFixedStep; break;
        case RoutineWait::None: break;
        }
        if (due) Resume(entry);
    }
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Only ended routines leave the list, so without one there is nothing to move.
    if (!_anyEnded) return;
    _anyEnded = false;
    // Stable: routines resume in the order they were started.
    auto kept = _entries.begin();
    for (auto& entry : _entries) {
        if (entry->handle) {
            *kept++ = std::move(entry);
        } else {
            _spareEntries.push_back(std::move(entry));
        }
    }
    _entries.erase(kept, _entries.end());
}

void RoutineScheduler::ResumeAfterFixedStep() { ResumeWhere(RoutineWait::FixedUpdate); }

void RoutineScheduler::ResumeAfterUpdate() {
    ResumeWhere(RoutineWait::NextFrame);
    ResumeWhere(RoutineWait::Seconds);
}

void RoutineScheduler::ResumeAtEndOfFrame() { ResumeWhere(RoutineWait::EndOfFrame); }

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const auto& entry) { return entry->handle != nullptr; }));
}

} // namespace engine
