#include "engine/core/ObjectStore.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace engine {
namespace {

// Blocks are aligned to their own size, so the block of any slot, and the store in its header, is found
// from the slot's address alone.
constexpr size_t BlockBytes = size_t{256} * 1024;
// The header takes a whole cache line, so the slots start on one.
constexpr size_t HeaderBytes = 64;
// A store's first blocks are made one by one, so a small or middling world takes no more memory than it fills.
// Past them, blocks are cut from chunks of ChunkBytes which the system is asked to back with huge pages: a pass
// over a large world then walks a few pages instead of thousands, and the processor's look-up of each page stops
// missing. A chunk is filled in full before the next, so at most one is partly empty.
constexpr size_t ChunkBytes = size_t{2} * 1024 * 1024;
constexpr size_t SingleBlocks = ChunkBytes / BlockBytes;

struct BlockHeader {
    ObjectStore* store;
};

static_assert(sizeof(BlockHeader) <= HeaderBytes);
static_assert(HeaderBytes % ObjectStore::Alignment == 0);
static_assert(HeaderBytes + ObjectStore::MaxSlotBytes <= BlockBytes);
static_assert(ChunkBytes % BlockBytes == 0);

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

void* ObjectStore::Allocate(size_t bytes) {
    const size_t slot = SlotBytes(bytes);
    if (slot > MaxSlotBytes) return ::operator new(bytes);
    void* memory;
    FreeSlot*& reused = _free[slot / Alignment];
    if (reused != nullptr) {
        memory = reused;
        reused = reused->next;
    } else {
        if (static_cast<size_t>(_end - _cursor) < slot) StartBlock();
        memory = _cursor;
        _cursor += slot;
    }
    ASAN_UNPOISON_MEMORY_REGION(memory, slot);
    _bytesInUse += slot;
    return memory;
}

void ObjectStore::Free(void* memory, size_t bytes) {
    if (memory == nullptr) return;
    const size_t slot = SlotBytes(bytes);
    if (slot > MaxSlotBytes) {
        ::operator delete(memory);
        return;
    }
    HeaderOf(memory).store->Release(memory, slot);
}

void ObjectStore::Release(void* memory, size_t slot) {
    _bytesInUse -= slot;
    if constexpr (ReusesSlots) {
        FreeSlot*& head = _free[slot / Alignment];
        head = ::new (memory) FreeSlot{head};
    }
    ASAN_POISON_MEMORY_REGION(memory, slot);
}

void ObjectStore::StartBlock() {
    if (_nextBlock == _chunkEnd) TakeChunk();
    std::byte* block = _nextBlock;
    _nextBlock += BlockBytes;
    ::new (block) BlockHeader{this};
    _cursor = block + HeaderBytes;
    _end = block + BlockBytes;
    ASAN_POISON_MEMORY_REGION(_cursor, BlockBytes - HeaderBytes);
}

void ObjectStore::TakeChunk() {
    const size_t bytes = _chunks.size() < SingleBlocks ? BlockBytes : ChunkBytes;
    _chunks.reserve(_chunks.size() + 1); // so that keeping the chunk cannot fail once it is made
    void* memory = std::aligned_alloc(bytes, bytes);
    if (memory == nullptr) throw std::bad_alloc();
    // Only a hint: where the system declines, the chunk is ordinary memory and everything works the same.
    if (bytes == ChunkBytes) madvise(memory, bytes, MADV_HUGEPAGE);
    _chunks.push_back({memory, bytes});
    _nextBlock = static_cast<std::byte*>(memory);
    _chunkEnd = _nextBlock + bytes;
}

} // namespace engine
