/*
 * Checks how the store lays objects out in memory: sizes are rounded up to slots, each lane keeps
 * its own run of slots, and a freed slot serves only its own lane and slot size. Some tests look
 * at this through a scene that makes objects and components, others call Allocate and Free
 * directly. Free is static and gets only the address and the size, so the size must fit the one
 * asked for, and the store is found from the address.
 */
#include "engine/core/ObjectStore.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using engine::ObjectStore;

uintptr_t AddressOf(const void* memory) { return reinterpret_cast<uintptr_t>(memory); }

struct Marker : engine::Component {};
// The payload sets its size well apart from that of Marker, so the two cannot share a slot size.
struct Wide : engine::Component {
    char payload[300] = {};
};
// Refuses to be made while `refuse` holds, and says where it was refused.
struct Refusing : engine::Component {
    // Both are static because a constructor that throws leaves no object to ask afterwards.
    static inline bool refuse = true;
    static inline const void* refusedAt = nullptr;
    Refusing() {
        if (!refuse) return;
        refusedAt = this;
        throw std::runtime_error("refused");
    }
};

TEST(ObjectStore, EachKindLiesInALaneOfItsOwnInTheOrderItWasMade) {
    engine::Scene scene;
    std::vector<const void*> objects;
    std::vector<const void*> markers;
    std::vector<const void*> wides;
    // Made interleaved, as a world builds them: an object, its components, its child.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& fish = scene.CreateGameObject("fish");
        markers.push_back(&fish.AddComponent<Marker>());
        objects.push_back(&fish);
        objects.push_back(&scene.CreateGameObject("look", &fish.transform()));
        wides.push_back(&fish.AddComponent<Wide>());
    }
    struct Lane {
        const char* name;
        const std::vector<const void*>& made;
        size_t bytes;
    };
    for (const Lane& lane : {Lane{"objects", objects, sizeof(engine::GameObject)}, Lane{"markers", markers, sizeof(Marker)},
                             Lane{"wides", wides, sizeof(Wide)}}) {
        // Neighbours of one kind must lie exactly one slot apart, although other kinds were made
        // between them. The distance is the rounded slot size, not sizeof. The loop starts at 1
        // because the first has nothing before it.
        for (size_t i = 1; i < lane.made.size(); ++i)
            EXPECT_EQ(AddressOf(lane.made[i]), AddressOf(lane.made[i - 1]) + ObjectStore::SlotBytes(lane.bytes))
                << lane.name << " " << i;
    }
}

TEST(ObjectStore, ASlotTakesWholeLinesOnceItIsMoreThanHalfALineButALineAndAHalfAtMost) {
    struct Case {
        size_t bytes;
        size_t slot;
    };
    // Up to 32 bytes a size rounds up to a multiple of 16, so 17 takes 32, and even 0 takes 16.
    // From 33 on it takes a whole line of 64, from 65 to 96 a line and a half, and from 97 whole
    // lines again, so 129 takes 192.
    for (const Case& c : {Case{0, 16}, Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32}, Case{33, 64}, Case{64, 64},
                          Case{65, 96}, Case{96, 96}, Case{97, 128}, Case{129, 192}, Case{232, 256},
                          Case{ObjectStore::MaxSlotBytes, ObjectStore::MaxSlotBytes}})
        EXPECT_EQ(ObjectStore::SlotBytes(c.bytes), c.slot) << c.bytes << " bytes";
}

TEST(ObjectStore, EverySlotStartsOnTheAlignmentAndCrossesNoMoreLinesThanItsSizeNeeds) {
    ObjectStore store;
    std::vector<std::pair<void*, size_t>> slots;
    const std::vector<size_t> sizes{1, 15, 33, 64, 65, 88, 96, 97, 200, ObjectStore::MaxSlotBytes};
    // Three times over, each size in a lane of its own, so slots follow others in their lane and a slot of a line
    // and a half lies at each of its two offsets.
    for (int round = 0; round < 3; ++round) {
        for (uint32_t lane = 0; lane < sizes.size(); ++lane) {
            const size_t bytes = sizes[lane];
            void* memory = store.Allocate(bytes, lane);
            // A slot of 96 bytes is no whole number of lines, so every second one starts in the
            // middle of a line and only the basic alignment can be asked of it.
            const bool wholeLines = ObjectStore::SlotBytes(bytes) % ObjectStore::LineBytes == 0;
            const size_t alignment = bytes > ObjectStore::LineBytes / 2 && wholeLines ? ObjectStore::LineBytes
                                                                                      : ObjectStore::Alignment;
            EXPECT_EQ(AddressOf(memory) % alignment, 0u) << bytes << " bytes";
            const size_t lines = (AddressOf(memory) + bytes - 1) / ObjectStore::LineBytes -
                                 AddressOf(memory) / ObjectStore::LineBytes + 1;
            EXPECT_EQ(lines, (bytes + ObjectStore::LineBytes - 1) / ObjectStore::LineBytes) << bytes << " bytes";
            slots.emplace_back(memory, bytes);
        }
    }
    for (const auto& [memory, bytes] : slots)
        ObjectStore::Free(memory, bytes);
    EXPECT_EQ(store.BytesInUse(), 0u);
}

TEST(ObjectStore, AFreedSlotIsHandedOutAgainOnlyForItsOwnSize) {
    struct Case {
        size_t freed;
        size_t asked;
        uint32_t askedLane;
        bool sameSlot;
    };
    // 100 bytes round up to a slot of 128, so requests for 100 and for 128 can take each other's
    // place, while 129 already needs the next slot size.
    constexpr size_t Slot = ObjectStore::SlotBytes(100);
    constexpr uint32_t FreedLane = 3;
    // The first three cases agree in lane and slot size. Each of the others differs in one thing:
    // a bigger slot asked for, a smaller one asked for, or the lane next door.
    for (const Case& c : {Case{100, 100, FreedLane, true}, Case{100, Slot, FreedLane, true},
                          Case{Slot, 100, FreedLane, true}, Case{100, Slot + 1, FreedLane, false},
                          Case{200, 100, FreedLane, false}, Case{100, 100, FreedLane + 1, false}}) {
        ObjectStore store;
        void* freed = store.Allocate(c.freed, FreedLane);
        ObjectStore::Free(freed, c.freed);
        void* again = store.Allocate(c.asked, c.askedLane);
        // Under AddressSanitizer a freed slot stays poisoned for good, so a late use of it is reported.
        EXPECT_EQ(again == freed, c.sameSlot && ObjectStore::ReusesSlots)
            << c.freed << " then " << c.asked << " in lane " << c.askedLane;
        ObjectStore::Free(again, c.asked);
    }
}

TEST(ObjectStore, FreeFindsTheStoreThatHandedTheSlotOutAcrossManyBlocksAndLanes) {
    ObjectStore first;
    ObjectStore second;
    std::vector<void*> fromFirst;
    std::vector<void*> fromSecond;
    // A few megabytes each, so both stores start many blocks in several lanes, side by side in the heap, past
    // the first chunk of huge pages.
    for (int i = 0; i < 3000; ++i) {
        // The lanes take turns. 1000 bytes fill a slot of 1024, so 3000 of them come to about 3 MB
        // in each store.
        const auto lane = static_cast<uint32_t>(i % 3);
        fromFirst.push_back(first.Allocate(1000, lane));
        fromSecond.push_back(second.Allocate(1000, lane));
    }
    // Emptying one store while the other stays full shows a slot given back to the wrong one: the
    // first count would not reach zero, or the other would no longer be complete.
    for (void* memory : fromSecond)
        ObjectStore::Free(memory, 1000);
    EXPECT_EQ(second.BytesInUse(), 0u);
    EXPECT_EQ(first.BytesInUse(), fromFirst.size() * ObjectStore::SlotBytes(1000));
    for (void* memory : fromFirst)
        ObjectStore::Free(memory, 1000);
    EXPECT_EQ(first.BytesInUse(), 0u);
}

TEST(ObjectStore, RequestsAboveTheBiggestSlotGoToTheHeap) {
    ObjectStore store;
    // One byte above the limit already goes to the heap, and the store's count leaves it out. Free
    // has only the size to tell this by, so it must be given the same one.
    void* big = store.Allocate(ObjectStore::MaxSlotBytes + 1);
    EXPECT_EQ(store.BytesInUse(), 0u);
    ObjectStore::Free(big, ObjectStore::MaxSlotBytes + 1); // the leak check fails if this reached the store instead
}

TEST(ObjectStore, AComponentWhoseConstructorThrowsGivesItsRoomBackAndLeavesTheObjectWhole) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("object");
    Refusing::refuse = true;
    // The exception must reach the caller, and the object must not keep a component that was never
    // finished.
    EXPECT_THROW(object.AddComponent<Refusing>(), std::runtime_error);
    EXPECT_TRUE(object.Components().empty());
    Refusing::refuse = false;
    auto& next = object.AddComponent<Refusing>();
    EXPECT_EQ(object.GetComponent<Refusing>(), &next);
    // Where freed slots stay poisoned the second component lies elsewhere, so the addresses are
    // compared only if slots are reused.
    if constexpr (ObjectStore::ReusesSlots) {
        EXPECT_EQ(&next, Refusing::refusedAt) << "the refused component's slot is handed out again";
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The tick carries out the Destroy, so the marker's memory is already given back when it is read.
// The volatile result keeps the read from being optimised away.
TEST(ObjectStoreDeathTest, TouchingADestroyedObjectIsReported) {
    EXPECT_DEATH(
        {
            engine::Scene scene;
            engine::GameObject& object = scene.CreateGameObject("gone");
            auto& marker = object.AddComponent<Marker>();
            scene.Destroy(object);
            scene.Tick(1.0f / 60.0f);
            volatile bool enabled = marker.IsEnabled();
            (void)enabled;
        },
        "use-after-poison");
}
#endif

} // namespace
