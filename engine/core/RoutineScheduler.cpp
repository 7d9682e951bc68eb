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
    _waits.reserve(ExpectedRoutines);
    _owners.reserve(ExpectedRoutines);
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
    *fresh = Entry{++_lastId, &owner, handle, _entries.size()};
    ++_waiting[static_cast<size_t>(RoutineWait::None)];
    _entries.push_back(std::move(fresh));
    _waits.push_back({RoutineWait::None, true, 0, 0, 0.0});
    _owners.push_back(&owner);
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
    // Only a live routine can be one not yet stopped: a stopped one is finished, or ends when it suspends.
    for (size_t i = 0; i < _owners.size(); ++i) {
        if (_owners[i] != &owner || !_waits[i].live) continue;
        Entry& entry = *_entries[i];
        if (entry.stopped) continue;
        entry.stopped = true;
        if (!entry.running) Finish(entry);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    Wait& wait = _waits[entry.slot];
    wait.live = false;
    if (entry.handle) {
        --_waiting[static_cast<size_t>(wait.wait)];
        entry.handle.destroy();
        entry.handle = {};
        _anyEnded = true;
    }
}

void RoutineScheduler::SetWait(Entry& entry, RoutineWait wait) {
    Wait& kept = _waits[entry.slot];
    --_waiting[static_cast<size_t>(kept.wait)];
    ++_waiting[static_cast<size_t>(wait)];
    kept.wait = wait;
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
    Wait& kept = _waits[entry.slot];
    kept.resumeTime = promise.resumeTime;
    kept.resumeFrame = promise.resumeFrame;
    kept.resumeFixedStep = promise.resumeFixedStep;
}

void RoutineScheduler::ResumeWhere(RoutineWait wait) {
    // With no routine waiting for this point there is nothing to resume, and nothing ends to be compacted.
    if (_waiting[static_cast<size_t>(wait)] == 0) return;
    ++_passDepth;
    // Routines started during the pass already ran to their first wait; they are not resumed again.
    // A live routine is neither stopped nor ended (see Wait::live); by index, as a resumed routine may start
    // others and so grow both lists.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        const Wait& kept = _waits[i];
        if (!kept.live || kept.wait != wait) continue;
        bool due = false;
        switch (wait) {
        case RoutineWait::Seconds:
            due = _time.frameCount >= kept.resumeFrame && static_cast<double>(_time.time) >= kept.resumeTime;
            break;
        case RoutineWait::NextFrame: due = _time.frameCount >= kept.resumeFrame; break;
        case RoutineWait::EndOfFrame: due = _time.frameCount >= kept.resumeFrame; break;
        case RoutineWait::FixedUpdate: due = _time.fixedStepCount >= kept.resumeFixedStep; break;
        case RoutineWait::None: break;
        }
        if (due) Resume(*_entries[i]);
    }
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Only ended routines leave the list, so without one there is nothing to move.
    if (!_anyEnded) return;
    _anyEnded = false;
    // Stable: routines resume in the order they were started. Both lists move together.
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->handle) {
            if (kept != i) {
                _waits[kept] = _waits[i];
                _owners[kept] = _owners[i];
                _entries[kept] = std::move(_entries[i]);
                _entries[kept]->slot = kept;
            }
            ++kept;
        } else {
            _spareEntries.push_back(std::move(_entries[i]));
        }
    }
    _entries.resize(kept);
    _waits.resize(kept);
    _owners.resize(kept);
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
