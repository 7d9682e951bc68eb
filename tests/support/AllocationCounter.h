#pragma once

#include <cstdint>

namespace testsupport {

/// Counts the heap allocations (every form of operator new) made on this thread while it is alive.
/// Test-only: AllocationCounter.cpp, which defines it, also replaces the program's global operator new and
/// delete, so link it only into a program that counts. Counters may nest; each counts from its own start.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations since this counter began.
    int64_t Count() const;

private:
    int64_t _start;
};

} // namespace testsupport
