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
struct Wide : engine::Component {
    char payload[300] = {};
};
struct Refusing : engine::Component {
    Refusing() { throw std::runtime_error("refused"); }
};

TEST(ObjectStore, AnObjectItsComponentsAndItsChildLieTogetherInTheOrderTheyWereMade) {
    engine::Scene scene;
    engine::GameObject& fish = scene.CreateGameObject("fish");
    auto& first = fish.AddComponent<Marker>();
    engine::GameObject& look = scene.CreateGameObject("look", &fish.transform());
    auto& second = fish.AddComponent<Wide>();
    const std::vector<uintptr_t> made{AddressOf(&fish), AddressOf(&first), AddressOf(&look), AddressOf(&second)};
    const std::vector<size_t> sizes{sizeof(engine::GameObject), sizeof(Marker), sizeof(engine::GameObject),
                                    sizeof(Wide)};
    for (size_t i = 1; i < made.size(); ++i)
        EXPECT_EQ(made[i], made[i - 1] + ObjectStore::SlotBytes(sizes[i - 1])) << "piece " << i;
}

TEST(ObjectStore, EverySlotStartsOnTheAlignment) {
    ObjectStore store;
    std::vector<std::pair<void*, size_t>> slots;
    for (const size_t bytes : {size_t{1}, size_t{15}, size_t{64}, size_t{65}, size_t{200}, ObjectStore::MaxSlotBytes}) {
        void* memory = store.Allocate(bytes);
        EXPECT_EQ(AddressOf(memory) % ObjectStore::Alignment, 0u) << bytes << " bytes";
        slots.emplace_back(memory, bytes);
    }
    for (const auto& [memory, bytes] : slots)
        ObjectStore::Free(memory, bytes);
    EXPECT_EQ(store.BytesInUse(), 0u);
}

TEST(ObjectStore, AFreedSlotIsHandedOutAgainOnlyForItsOwnSize) {
    struct Case {
        size_t freed;
        size_t asked;
        bool sameSlot;
    };
    constexpr size_t Slot = ObjectStore::SlotBytes(100);
    for (const Case& c : {Case{100, 100, true}, Case{100, Slot, true}, Case{Slot, 100, true}, Case{100, Slot + 1, false},
                          Case{200, 100, false}}) {
        ObjectStore store;
        void* freed = store.Allocate(c.freed);
        ObjectStore::Free(freed, c.freed);
        void* again = store.Allocate(c.asked);
        // Under AddressSanitizer a freed slot stays poisoned for good, so a late use of it is reported.
        EXPECT_EQ(again == freed, c.sameSlot && ObjectStore::ReusesSlots) << c.freed << " then " << c.asked;
        ObjectStore::Free(again, c.asked);
    }
}

TEST(ObjectStore, FreeFindsTheStoreThatHandedTheSlotOutAcrossManyBlocks) {
    ObjectStore first;
    ObjectStore second;
    std::vector<void*> fromFirst;
    std::vector<void*> fromSecond;
    // A few megabytes each, so both stores start many blocks, side by side in the heap.
    for (int i = 0; i < 3000; ++i) {
        fromFirst.push_back(first.Allocate(1000));
        fromSecond.push_back(second.Allocate(1000));
    }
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
    void* big = store.Allocate(ObjectStore::MaxSlotBytes + 1);
    EXPECT_EQ(store.BytesInUse(), 0u);
    ObjectStore::Free(big, ObjectStore::MaxSlotBytes + 1); // the leak check fails if this reached the store instead
}

TEST(ObjectStore, AComponentWhoseConstructorThrowsGivesItsRoomBackAndLeavesTheObjectWhole) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("object");
    EXPECT_THROW(object.AddComponent<Refusing>(), std::runtime_error);
    EXPECT_TRUE(object.Components().empty());
    static_assert(ObjectStore::SlotBytes(sizeof(Marker)) == ObjectStore::SlotBytes(sizeof(Refusing)));
    auto& next = object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &next);
    if constexpr (ObjectStore::ReusesSlots) {
        EXPECT_EQ(AddressOf(&next), AddressOf(&object) + ObjectStore::SlotBytes(sizeof(engine::GameObject)))
            << "the refused component's slot is handed out again";
    }
}

#if defined(__SANITIZE_ADDRESS__)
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
