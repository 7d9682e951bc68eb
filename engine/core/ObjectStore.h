#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The memory of one scene's objects and components. Slots are handed out one after another from large
/// blocks, so what is made together (an object, its components and its children) lies together, and a pass
/// over objects in the order they were made streams through memory instead of jumping between heap blocks.
/// Past its first two megabytes, blocks are cut from chunks backed by huge pages where the system allows.
/// A freed slot is handed out again for the next request of the same rounded size; requests larger than
/// the biggest slot go to the ordinary heap.
///
/// Under AddressSanitizer the room not handed out and every freed slot are poisoned, and freed slots are
/// never handed out again, so a use after free is still reported.
class ObjectStore {
public:
    /// Every slot starts on a multiple of this.
    static constexpr size_t Alignment = 16;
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

    /// Room for `bytes`, aligned to Alignment.
    void* Allocate(size_t bytes);
    /// Gives back what Allocate of any store handed out for the same `bytes`; each block knows its store.
    static void Free(void* memory, size_t bytes);

    /// The room a request of `bytes` takes.
    static constexpr size_t SlotBytes(size_t bytes) {
        return bytes == 0 ? Alignment : (bytes + Alignment - 1) / Alignment * Alignment;
    }
    /// Bytes of the slots handed out and not yet freed (heap requests not counted).
    size_t BytesInUse() const { return _bytesInUse; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    struct Chunk {
        void* memory;
        size_t bytes;
    };

    void Release(void* memory, size_t slot);
    void StartBlock();
    /// Makes the memory the next blocks are cut from.
    void TakeChunk();

    std::array<FreeSlot*, MaxSlotBytes / Alignment + 1> _free{}; // by slot size / Alignment
    std::byte* _cursor = nullptr;                                 // the next untouched byte of the newest block
    std::byte* _end = nullptr;
    std::byte* _nextBlock = nullptr; // where the next block starts, in the newest chunk
    std::byte* _chunkEnd = nullptr;
    std::vector<Chunk> _chunks;
    size_t _bytesInUse = 0;
};

} // namespace engine
