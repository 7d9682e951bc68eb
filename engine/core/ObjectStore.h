#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The memory of one scene's objects and components, in lanes: each request names its lane (the scene gives
/// every component type a lane of its own, and the objects one), and a lane's slots are handed out one after
/// another from blocks of its own. A pass over one kind of component, in the order they were made, so streams
/// through memory holding nothing else, instead of dragging in the lines of the kinds it does not read.
/// Past its first two megabytes, blocks are cut from chunks backed by huge pages where the system allows.
/// A freed slot is handed out again for the next request of the same rounded size in the same lane; requests
/// larger than the biggest slot go to the ordinary heap.
///
/// Under AddressSanitizer the room not handed out and every freed slot are poisoned, and freed slots are
/// never handed out again, so a use after free is still reported.
class ObjectStore {
public:
    /// Every slot starts on a multiple of this.
    static constexpr size_t Alignment = 16;
    /// A cache line. A slot of more than half a line takes whole lines, so it starts on one: a pass that reads
    /// the leading fields of many fetches one line each, not two, and no line holds two such slots. Only a slot
    /// of more than one line and at most one and a half takes a line and a half: it starts on a half line and
    /// so crosses one line boundary, as two whole lines would, in three quarters of their room.
    static constexpr size_t LineBytes = 64;
    /// Requests above this go to the heap.
    static constexpr size_t MaxSlotBytes = 4096;
    static constexpr bool ReusesSlots =
#if defined(__SANITIZE_ADDRESS__)
        false;
#else
        true;
#endif

    ObjectStore() = default;
    /// Frees the blocks: whatever was made in them must already be destroyed.
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    /// Room for `bytes` in lane `lane` (any small number), aligned to Alignment.
    void* Allocate(size_t bytes, uint32_t lane = 0);
    /// Gives back what Allocate of any store handed out for the same `bytes`; each block knows its store and
    /// its lane.
    static void Free(void* memory, size_t bytes);

    /// The room a request of `bytes` takes (what an object's stored bytes count).
    static constexpr size_t SlotBytes(size_t bytes) {
        if (bytes > LineBytes && bytes <= LineBytes + LineBytes / 2) return LineBytes + LineBytes / 2;
        if (bytes > LineBytes / 2) return (bytes + LineBytes - 1) / LineBytes * LineBytes;
        return bytes == 0 ? Alignment : (bytes + Alignment - 1) / Alignment * Alignment;
    }
    /// Bytes of the slots handed out and not yet freed (heap requests not counted).
    size_t BytesInUse() const { return _bytesInUse; }

private:
    struct FreeSlot {
        FreeSlot* next;
        size_t slot;
    };

    struct Lane {
        std::byte* cursor = nullptr; // the next untouched byte of the lane's newest block
        std::byte* end = nullptr;
        std::byte* runNext = nullptr; // the next block of the run of blocks the lane holds
        std::byte* runEnd = nullptr;
        size_t runBlocks = 1; // how many blocks the lane's next run holds: doubles with each run, up to a bound
        // Freed slots, newest first. A lane holds slots of one size as a rule; one of another size is found by
        // walking past the others, which only a lane used against the rule pays for.
        FreeSlot* free = nullptr;
    };

    struct Chunk {
        void* memory;
        size_t bytes;
    };

    void* Reuse(Lane& lane, size_t slot);
    void Release(void* memory, size_t slot, uint32_t lane);
    void StartBlock(Lane& lane, uint32_t index);
    /// Gives `lane` its next run of blocks.
    void TakeRun(Lane& lane);
    /// Memory of `bytes` from the system, aligned to a block, kept until the store goes.
    std::byte* TakeChunk(size_t bytes);

    std::vector<Lane> _lanes;        // by lane number
    std::byte* _nextBlock = nullptr; // where the next run starts, in the newest shared chunk
    std::byte* _chunkEnd = nullptr;
    std::vector<Chunk> _chunks;
    size_t _chunkBytes = 0; // of all the chunks
    size_t _bytesInUse = 0;
};

} // namespace engine
