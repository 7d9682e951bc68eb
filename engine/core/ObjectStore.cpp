#include "engine/core/ObjectStore.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace engine {
namespace {

// Blocks are aligned to their own size, so the block of any slot, and the store and lane in its header, are
// found from the slot's address alone. A block holds one lane's slots, small enough that a lane of a few
// members (a manager, a camera) takes little room.
constexpr size_t BlockBytes = size_t{16} * 1024;
// The header takes a whole cache line, so the slots start on one.
constexpr size_t HeaderBytes = 64;
// A lane takes its blocks in runs that lie side by side, each run twice the last up to this many blocks, so a
// pass over a big lane streams through long stretches of memory holding nothing else.
constexpr size_t MaxRunBlocks = 16;
// A store's first runs are taken from the system one by one, so a small or middling world takes no more memory
// than it fills. Past ChunkBytes of them, runs are cut from chunks of ChunkBytes which the system is asked to
// back with huge pages: a pass over a large world then walks a few pages instead of thousands, and the
// processor's look-up of each page stops missing. A chunk is filled in full before the next, so at most one is
// partly empty.
constexpr size_t ChunkBytes = size_t{2} * 1024 * 1024;

struct BlockHeader {
    ObjectStore* store;
    uint32_t lane;
};

static_assert(sizeof(BlockHeader) <= HeaderBytes);
static_assert(HeaderBytes % ObjectStore::LineBytes == 0);
static_assert(ObjectStore::LineBytes % ObjectStore::Alignment == 0);
static_assert(HeaderBytes + ObjectStore::MaxSlotBytes <= BlockBytes);
static_assert(ChunkBytes % (MaxRunBlocks * BlockBytes) == 0);

BlockHeader& HeaderOf(void* memory) {
    return *reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(memory) & ~(uintptr_t{BlockBytes} - 1));
}

} // namespace

ObjectStore::~ObjectStore() {
    for (const Chunk& chunk : _chunks) {
        ASAN_UNPOISON_MEMORY_REGION(chunk.memory, chunk.bytes);
        std::free(chunk.memory);
    }
}

void* ObjectStore::Allocate(size_t bytes, uint32_t lane) {
    const size_t slot = SlotBytes(bytes);
    if (slot > MaxSlotBytes) return ::operator new(bytes);
    if (lane >= _lanes.size()) _lanes.resize(lane + 1);
    Lane& room = _lanes[lane];
    void* memory = Reuse(room, slot);
    if (memory == nullptr) {
        if (static_cast<size_t>(room.end - room.cursor) < slot) StartBlock(room, lane);
        memory = room.cursor;
        room.cursor += slot;
    }
    ASAN_UNPOISON_MEMORY_REGION(memory, slot);
    _bytesInUse += slot;
    return memory;
}

void* ObjectStore::Reuse(Lane& lane, size_t slot) {
    for (FreeSlot** link = &lane.free; *link != nullptr; link = &(*link)->next) {
        FreeSlot* found = *link;
        if (found->slot != slot) continue;
        *link = found->next;
        return found;
    }
    return nullptr;
}

void ObjectStore::Free(void* memory, size_t bytes) {
    if (memory == nullptr) return;
    const size_t slot = SlotBytes(bytes);
    if (slot > MaxSlotBytes) {
        ::operator delete(memory);
        return;
    }
    const BlockHeader& header = HeaderOf(memory);
    header.store->Release(memory, slot, header.lane);
}

void ObjectStore::Release(void* memory, size_t slot, uint32_t lane) {
    _bytesInUse -= slot;
    if constexpr (ReusesSlots) {
        FreeSlot*& head = _lanes[lane].free;
        head = ::new (memory) FreeSlot{head, slot};
    }
    ASAN_POISON_MEMORY_REGION(memory, slot);
}

void ObjectStore::StartBlock(Lane& lane, uint32_t index) {
    if (lane.runNext == lane.runEnd) TakeRun(lane);
    std::byte* block = lane.runNext;
    lane.runNext += BlockBytes;
    ::new (block) BlockHeader{this, index};
    lane.cursor = block + HeaderBytes;
    lane.end = block + BlockBytes;
    ASAN_POISON_MEMORY_REGION(lane.cursor, BlockBytes - HeaderBytes);
}

void ObjectStore::TakeRun(Lane& lane) {
    const size_t wanted = lane.runBlocks * BlockBytes;
    lane.runBlocks = std::min(lane.runBlocks * 2, MaxRunBlocks);
    if (_chunkBytes < ChunkBytes) {
        lane.runNext = TakeChunk(wanted);
        lane.runEnd = lane.runNext + wanted;
        return;
    }
    if (_nextBlock == _chunkEnd) {
        _nextBlock = TakeChunk(ChunkBytes);
        _chunkEnd = _nextBlock + ChunkBytes;
    }
    // The end of a chunk may give a shorter run.
    lane.runNext = _nextBlock;
    lane.runEnd = _nextBlock + std::min(wanted, static_cast<size_t>(_chunkEnd - _nextBlock));
    _nextBlock = lane.runEnd;
}

std::byte* ObjectStore::TakeChunk(size_t bytes) {
    _chunks.reserve(_chunks.size() + 1); // so that keeping the chunk cannot fail once it is made
    // A chunk for huge pages starts on one, or the system cannot back it with them.
    void* memory = std::aligned_alloc(bytes == ChunkBytes ? ChunkBytes : BlockBytes, bytes);
    if (memory == nullptr) throw std::bad_alloc();
    // Only a hint: where the system declines, the chunk is ordinary memory and everything works the same.
    if (bytes == ChunkBytes) madvise(memory, bytes, MADV_HUGEPAGE);
    _chunks.push_back({memory, bytes});
    _chunkBytes += bytes;
    return static_cast<std::byte*>(memory);
}

} // namespace engine
