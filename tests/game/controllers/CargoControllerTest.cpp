/*
 * Exercises the cargo hold on its own: records are added against a capacity that follows the
 * upgrades, then leave by a delivery, a silent restore or a runner taking what it can carry.
 * Contents live in a map from kind to a list of records, and each change is announced through
 * events that the rig writes to a journal. Tests usually fill the hold, clear the journal and then
 * act, so the journal shows the events of the tested step alone and in their order.
 */
#include "game/controllers/CargoController.h"

#include "tests/game/managers/AudioFixture.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::AreaObjectEnum;
using game::CurrencyEnum;
using game::GeneralFishData;

// Experience is fixed at 1, since these tests look at weights and currencies.
game::GeneralFishData Fish(AreaObjectEnum kind, int32_t weight, std::vector<game::FishCurrencyData> currencies = {}) {
    GeneralFishData fish;
    fish.FishType = kind;
    fish.Weight = weight;
    fish.Exp = 1;
    fish.FishCurrencyDatas = std::move(currencies);
    return fish;
}

// Keeps the order of the records, so comparing the result also checks the order in which they were
// stored or taken.
std::vector<int32_t> Weights(const std::vector<GeneralFishData>& records) {
    std::vector<int32_t> weights;
    for (const GeneralFishData& record : records)
        weights.push_back(record.Weight);
    return weights;
}

/// A record with capacity level 1, extra capacity level 1 and boat level 1: capacity 14.
game::PlayerStatsData CapacityRecord(int32_t capacityLevel = 1, int32_t extraLevel = 1, int32_t boatLevel = 1) {
    // Capacity level 0 counts for 12 and level 1 for 14. An extra level of 1 adds nothing, 2 adds
    // 5 and 0 takes 5 away, so the defaults give 14.
    game::PlayerStatsData data;
    data.SetBoatLevel(boatLevel);
    data.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Capacity)] = capacityLevel;
    data.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Extra_Capacity)] = extraLevel;
    return data;
}

/// The hold on the progress scene, with a journal of its three events and an audio manager.
struct CargoRig : gametest::ProgressFixture {
    // Must match the default arguments of CapacityRecord, which the constructor uses.
    static constexpr int32_t Capacity = 14;
    game::CargoController& cargo = player.AddComponent<game::CargoController>();
    gametest::AudioRig sounds{scene};
    gametest::ScopedHaptics haptics;
    std::vector<std::string> journal;
    // Holds the address of the map passed to the event, so tests can tell whether the hold still
    // uses the same object.
    const game::CargoMap* lastMap = nullptr;
    int32_t lastCapacity = -1;

    CargoRig() {
        cargo.CargoUpdatedAction.Add([this](const game::CargoMap& map, int32_t capacity) {
            journal.push_back("updated " + std::to_string(capacity));
            lastMap = &map;
            lastCapacity = capacity;
        });
        cargo.CargoFullAction.Add([this] { journal.push_back("full"); });
        cargo.SelfDeliveredAction.Add([this] {
            // The haptic and the sound come first.
            journal.push_back(std::string("delivered") + (haptics.haptics.PlayedCount() == 1 ? " after haptic" : "") +
                              (sounds.delivered.IsPlaying() ? " after sound" : ""));
        });
        scene.Start();
        // Sent after Start so that this record replaces whatever capacity the start set. The
        // journal is cleared next, because both steps may announce something.
        stats.StatsUpdatedAction.Invoke(CapacityRecord());
        journal.clear();
    }
};

TEST(CargoController, CapacityFollowsTheUpgradesAndIsAnnouncedWithUnchangedContents) {
    CargoRig rig;
    EXPECT_EQ(rig.cargo.MaxCapacity(), CargoRig::Capacity);
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, 12));
    rig.journal.clear();

    // Capacity 12 + 5 = 17 after an upgrade.
    rig.stats.StatsUpdatedAction.Invoke(CapacityRecord(0, 2));
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"updated 17"}));
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 12);
    // A lower capacity keeps contents heavier than it.
    rig.stats.StatsUpdatedAction.Invoke(CapacityRecord(0, 0));
    // 12 - 5 = 7. The catch of 12 stays although it no longer fits: lowering the capacity does not
    // drop records.
    EXPECT_EQ(rig.cargo.MaxCapacity(), 7);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 12);
    EXPECT_EQ(rig.lastMap, &rig.cargo.Catch());
}

TEST(CargoController, AddCargoStoresWhatFitsAndReportsAFullHold) {
    struct Case {
        const char* name;
        int32_t loaded;
        int32_t added;
        int32_t weightAfter;
        std::vector<std::string> events;
    };
    // The hold has 14 units. With 10 loaded, 4 more reaches exactly 14: it is stored and then
    // reported full. Adding 5 would make 15, so the record is dropped whole and "full" is the only
    // event. A record of weight 0 still fits a full hold, so it is stored and announced before the
    // full report.
    const Case cases[] = {
        {"fills the hold exactly", 10, 4, 14, {"updated 14", "full"}},
        {"fits with room left", 10, 3, 13, {"updated 14"}},
        {"one too heavy is dropped", 10, 5, 10, {"full"}},
        {"weight 0 into a full hold", 14, 0, 14, {"updated 14", "full"}},
        {"the heaviest weight there is", 10, 2147483647, 10, {"full"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CargoRig rig;
        rig.cargo.AddCargo(Fish(AreaObjectEnum::Dory, c.loaded));
        // Loading the first record has its own events, and with 14 units it already reports a full
        // hold.
        rig.journal.clear();
        rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, c.added));
        EXPECT_EQ(rig.journal, c.events);
        EXPECT_EQ(rig.cargo.GetCurrentCargo(), c.weightAfter);
        EXPECT_EQ(rig.cargo.CurrentCargo(), c.weightAfter);
    }
}

TEST(CargoController, CheckCapacityReportsFullOnlyWhenTheWeightDoesNotFit) {
    CargoRig rig;
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Dory, 10));
    rig.journal.clear();
    // The question alone can raise an event: 10 + 4 = 14 fits and stays quiet, while 10 + 5 = 15
    // is refused and reported as full. Nothing is stored either way.
    EXPECT_TRUE(rig.cargo.CheckCapacity(4));
    EXPECT_TRUE(rig.journal.empty());
    EXPECT_FALSE(rig.cargo.CheckCapacity(5));
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"full"}));
    EXPECT_FALSE(rig.cargo.CheckCapacity(2147483647)) << "a sum past 32 bits must not wrap round and fit";
}

TEST(CargoController, CurrenciesAreListedKindByKindRecordByRecordWithoutMerging) {
    CargoRig rig;
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, 1, {{CurrencyEnum::Soft, 5}, {CurrencyEnum::Secondary_Small, 3}}));
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Dory, 1, {{CurrencyEnum::Soft, 2}}));
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, 1, {{CurrencyEnum::Soft, 5}}));
    const std::vector<game::FishCurrencyData> currencies = rig.cargo.GetCurrentCurrency();
    // One entry per currency of each record. Merged by type there would be two: Soft 5 + 2 + 5 =
    // 12 and Secondary_Small 3.
    ASSERT_EQ(currencies.size(), 4u);
    // Dory (3) before Tuna (4); Tuna's records in the order they came.
    EXPECT_EQ(currencies[0].Value, 2);
    EXPECT_EQ(currencies[1].CurrencyType, CurrencyEnum::Soft);
    EXPECT_EQ(currencies[1].Value, 5);
    EXPECT_EQ(currencies[2].CurrencyType, CurrencyEnum::Secondary_Small);
    EXPECT_EQ(currencies[3].Value, 5);
}

TEST(CargoController, DeliverPlaysHapticAndSoundThenAnnouncesAndEmpties) {
    CargoRig rig;
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, 6));
    // Taken before the delivery to compare with the map announced afterwards; listeners may keep
    // this address.
    const game::CargoMap* held = &rig.cargo.Catch();
    rig.journal.clear();
    rig.cargo.DeliverCargo();
    // Listeners of the delivery run before the hold is emptied, so they can still read its
    // contents.
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"delivered after haptic after sound", "updated 14"}));
    ASSERT_EQ(rig.haptics.haptics.Played().size(), 1u);
    EXPECT_EQ(rig.haptics.haptics.Played().front(), engine::HapticPattern::SoftImpact);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    // The map is emptied, never replaced.
    EXPECT_EQ(rig.lastMap, held);
    EXPECT_TRUE(rig.lastMap->empty());

    // An empty hold still delivers with sound, haptic and both events.
    rig.journal.clear();
    rig.cargo.DeliverCargo();
    // The haptic count is 2 by now, so the journal's "after haptic" suffix is missing from this
    // delivery; the number of events is compared instead of their text.
    EXPECT_EQ(rig.journal.size(), 2u);
    EXPECT_EQ(rig.haptics.haptics.PlayedCount(), 2);
}

TEST(CargoController, RestoreLosesTheContentsSilently) {
    CargoRig rig;
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, 14, {{CurrencyEnum::Soft, 50}}));
    rig.journal.clear();
    // Empties the hold like a delivery, and announces the change, but raises no delivery event and
    // plays nothing, so the 50 Soft are lost.
    rig.cargo.RestoreCargo();
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"updated 14"}));
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    EXPECT_TRUE(rig.cargo.GetCurrentCurrency().empty());
    EXPECT_EQ(rig.haptics.haptics.PlayedCount(), 0);
    EXPECT_FALSE(rig.sounds.delivered.IsPlaying());
}

TEST(CargoController, RunnerTakesTheLightKindsFirstAndEveryRecordThatStillFits) {
    struct Case {
        const char* name;
        std::vector<int32_t> dory; // kind 3: the map yields it first
        std::vector<int32_t> tuna; // kind 4
        int32_t maxCargo;
        std::vector<int32_t> taken;
        std::vector<int32_t> doryLeft;
        std::vector<int32_t> tunaLeft;
    };
    // Kinds are visited by the weight of their first record. In the second case Tuna (2) comes
    // before Dory (3), and taking the 2 leaves 2 of 4 units; the 3 does not fit and is passed
    // over, and the 1 behind it is taken. The runner leaves with {2, 1}.
    const Case cases[] = {
        {"lighter kind first, then what fits", {3, 3}, {2}, 5, {2, 3}, {3}, {}},
        {"a heavy record is skipped, a lighter one after it taken", {3, 1}, {2}, 4, {2, 1}, {3}, {}},
        {"equal first weights keep the map's order", {2, 2}, {2}, 4, {2, 2}, {}, {2}},
        {"nothing light enough", {2}, {2}, 1, {}, {2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CargoRig rig;
        for (int32_t w : c.dory)
            rig.cargo.AddCargo(Fish(AreaObjectEnum::Dory, w));
        for (int32_t w : c.tuna)
            rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, w));
        rig.journal.clear();
        // Asked before the removal, and must agree with it: true exactly when at least one record
        // can be taken. It adds nothing to the journal.
        EXPECT_EQ(rig.cargo.CheckDeliverAvailable(c.maxCargo), !c.taken.empty());
        const std::vector<GeneralFishData> taken = rig.cargo.RemovePartOfCargo(c.maxCargo);
        EXPECT_EQ(Weights(taken), c.taken);
        // Announced even when nothing was taken.
        EXPECT_EQ(rig.journal, (std::vector<std::string>{"updated 14"}));
        // A kind missing from the map and a kind with an empty list both count as nothing left,
        // because a removal can leave an empty list behind.
        const auto left = [&](AreaObjectEnum kind) {
            const auto it = rig.cargo.Catch().find(static_cast<int32_t>(kind));
            return it == rig.cargo.Catch().end() ? std::vector<int32_t>{} : Weights(it->second);
        };
        EXPECT_EQ(left(AreaObjectEnum::Dory), c.doryLeft);
        EXPECT_EQ(left(AreaObjectEnum::Tuna), c.tunaLeft);
    }
}

TEST(CargoController, EmptyKindsAreDroppedBeforeTheNextRunnerCheck) {
    CargoRig rig;
    rig.cargo.AddCargo(Fish(AreaObjectEnum::Tuna, 2));
    rig.cargo.RemovePartOfCargo(5);
    // The kind's list stays until the next check, which drops it.
    EXPECT_EQ(rig.cargo.Catch().count(static_cast<int32_t>(AreaObjectEnum::Tuna)), 1u);
    // Dropping empty lists here matters for the order of kinds, since an empty list left between
    // others keeps them from being sorted across it.
    EXPECT_FALSE(rig.cargo.CheckDeliverAvailable(5));
    EXPECT_TRUE(rig.cargo.Catch().empty());
}

TEST(CargoController, SortOrdersListsByTheirFirstWeightAndNeverMovesEmptyOnes) {
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> lists;
        std::vector<std::vector<int32_t>> sorted;
    };
    // Only the first weight of a list counts: {5, 1} sorts as 5 despite its 1. In the third case
    // neither 5 nor 1 can be compared with the empty list between them, so the heavier stays in
    // front.
    const Case cases[] = {
        {"lightest first", {{5, 1}, {3}, {4, 9}}, {{3}, {4, 9}, {5, 1}}},
        {"equal first weights keep their order", {{2, 7}, {1}, {2, 3}}, {{1}, {2, 7}, {2, 3}}},
        {"an empty list blocks swaps across it", {{5}, {}, {1}}, {{5}, {}, {1}}},
        {"a single list", {{4}}, {{4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<GeneralFishData>> storage;
        for (const auto& weights : c.lists) {
            std::vector<GeneralFishData> list;
            for (int32_t w : weights)
                list.push_back(Fish(AreaObjectEnum::Dory, w));
            storage.push_back(list);
        }
        // Pointers are taken only once storage is complete, as a growing vector would move its
        // lists and leave them dangling.
        std::vector<std::vector<GeneralFishData>*> lists;
        for (auto& list : storage)
            lists.push_back(&list);
        std::vector<std::vector<int32_t>> result;
        for (auto* list : game::CargoController::SortFishDataList(lists))
            result.push_back(Weights(*list));
        EXPECT_EQ(result, c.sorted);
    }
}

} // namespace
