#include "engine/core/ObjectStore.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>

namespace engine {
namespace {

// Blocks are aligned to their own size, so the block of any slot, and the store in its header, is found
// from the slot's address alone.
constexpr size_t BlockBytes = size_t{256} * 1024;
// The header takes a whole cache line, so the slots start on one.
constexpr size_t HeaderBytes = 64;

struct BlockHeader {
    ObjectStore* store;
};

static_assert(sizeof(BlockHeader) <= HeaderBytes);
static_assert(HeaderBytes % ObjectStore::Alignment == 0);
static_assert(HeaderBytes + ObjectStore::MaxSlotBytes <= BlockBytes);

BlockHeader& HeaderOf(void* memory) {
    return *reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(memory) & ~(uintptr_t{BlockBytes} - 1));
}

} // namespace

ObjectStore::~ObjectStore() {
    for (void* block : _blocks) {
        ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes);
        std::free(block);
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
    _blocks.reserve(_blocks.size() + 1); // so that keeping the block cannot fail once it is made
    void* block = std::aligned_alloc(BlockBytes, BlockBytes);
    if (block == nullptr) throw std::bad_alloc();
    _blocks.push_back(block);
    ::new (block) BlockHeader{this};
    _cursor = static_cast<std::byte*>(block) + HeaderBytes;
    _end = static_cast<std::byte*>(block) + BlockBytes;
    ASAN_POISON_MEMORY_REGION(_cursor, BlockBytes - HeaderBytes);
}

} // namespace engine
