#pragma once

#include "game/enums/CurrencyEnum.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/world/IncomeSource.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

inline constexpr size_t CurrencyKinds = EnumNames<CurrencyEnum>::Entries.size();
inline constexpr size_t ModifierKinds = EnumNames<ModifiersEnum>::Entries.size();

/// The state of a played world at the end of one game minute.
struct TimelineRow {
    int32_t minute = 0;
    int32_t accountLevel = 0;
    int32_t boatLevel = 0;
    std::array<uint64_t, CurrencyKinds> balances{};  ///< by CurrencyEnum value (Exp included)
    std::array<int32_t, ModifierKinds> levels{};     ///< by ModifiersEnum value
    std::array<int64_t, IncomeSourceCount> income{}; ///< Soft credited during this minute, by source
};

/// A moment of progress: "account_level_3", "wall_2", "boat_level_2", "first_Capacity",
/// "first_purchase".
struct Milestone {
    std::string name;
    double seconds = 0.0; ///< game time when it was reached
};

/// One bought level: of an upgrade (its ModifiersEnum name) or of the boat ("Boat").
struct PurchaseRecord {
    double seconds = 0.0;
    std::string item;
    int32_t level = 0;                            ///< the level reached
    std::array<uint64_t, CurrencyKinds> price{};  ///< what was paid, by CurrencyEnum value
    double affordableSeconds = 0.0;               ///< how long the price had been affordable
};

/// Everything a played world's recorder kept, in the order it happened.
struct PlayRecord {
    std::vector<TimelineRow> timeline;
    std::vector<Milestone> milestones;
    std::vector<PurchaseRecord> purchases;

    /// The game time of milestone `name`, or a negative number when it was not reached.
    double SecondsOf(std::string_view name) const {
        for (const Milestone& milestone : milestones) {
            if (milestone.name == name) return milestone.seconds;
        }
        return -1.0;
    }
};

} // namespace game
