#include "game/world/SpendingChoice.h"

#include "game/ui/BaseShopItemModel.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// How strongly a rise of each player upgrade's effect drives the catch (income grows by this
// share of the effect's relative rise): claws and catching speed make the catching itself, speed
// and radius the finding, capacity the trips home; health only keeps the hold from being lost.
double Drive(ModifiersEnum kind) {
    switch (kind) {
    case ModifiersEnum::Catching_Rods:
        return 0.8;
    case ModifiersEnum::Catching_Speed:
    case ModifiersEnum::Extra_Catching_Speed:
    case ModifiersEnum::Bonus_Catching_Speed:
        return 0.6;
    case ModifiersEnum::Speed:
    case ModifiersEnum::Extra_Speed:
        return 0.5;
    case ModifiersEnum::Capacity:
    case ModifiersEnum::Extra_Capacity:
    case ModifiersEnum::Catching_Radius:
    case ModifiersEnum::Extra_Catching_Radius:
        return 0.4;
    case ModifiersEnum::Delivers_Capacity:
        return 0.2;
    case ModifiersEnum::Hp:
    case ModifiersEnum::Extra_Hp:
        return 0.1;
    default:
        return 0.0;
    }
}

// The share of the income one more helper boat is worth; each one more is worth a little less.
constexpr double CatcherShare = 0.25;
constexpr double RunnerShare = 0.3;
// Farms are collected about this often, so storage past that much income is idle.
constexpr double CollectMinutes = 5.0;

bool IsFarm(ModifiersEnum kind) {
    return kind >= ModifiersEnum::Farm_1_Income && kind <= ModifiersEnum::Farm_2_Capacity;
}

// The black market's upgrades follow the boat's level; the main shop's do not.
int32_t PlayerLevelFor(ModifiersEnum kind, const PlayerStatsData& data) {
    return kind >= ModifiersEnum::Extra_Speed && kind <= ModifiersEnum::Extra_Catching_Radius ? data.BoatLevel() : 0;
}

float ValueAt(ModifiersEnum kind, int32_t level, const PlayerStatsData& data) {
    return UpgradesCalculator::GetCostValueByType(kind, level, PlayerLevelFor(kind, data)).value;
}

// Soft a minute a farm kind makes when collected every CollectMinutes.
double FarmYield(ModifiersEnum income, int32_t incomeLevel, ModifiersEnum storage, int32_t storageLevel,
                 const PlayerStatsData& data) {
    return std::min<double>(ValueAt(income, incomeLevel, data), ValueAt(storage, storageLevel, data) / CollectMinutes);
}

double FarmGain(ModifiersEnum kind, const PlayerStatsData& data) {
    const bool first = kind == ModifiersEnum::Farm_1_Income || kind == ModifiersEnum::Farm_1_Capacity;
    const ModifiersEnum income = first ? ModifiersEnum::Farm_1_Income : ModifiersEnum::Farm_2_Income;
    const ModifiersEnum storage = first ? ModifiersEnum::Farm_1_Capacity : ModifiersEnum::Farm_2_Capacity;
    const int32_t incomeLevel = data.ModifierLevel(income);
    const int32_t storageLevel = data.ModifierLevel(storage);
    const double now = FarmYield(income, incomeLevel, storage, storageLevel, data);
    const double next = kind == income ? FarmYield(income, incomeLevel + 1, storage, storageLevel, data)
                                       : FarmYield(income, incomeLevel, storage, storageLevel + 1, data);
    return next - now;
}

// The main upgrade a black-market upgrade adds its bonus to, or the kind itself.
ModifiersEnum BaseOf(ModifiersEnum kind) {
    switch (kind) {
    case ModifiersEnum::Extra_Speed:
        return ModifiersEnum::Speed;
    case ModifiersEnum::Extra_Capacity:
        return ModifiersEnum::Capacity;
    case ModifiersEnum::Extra_Hp:
        return ModifiersEnum::Hp;
    case ModifiersEnum::Extra_Catching_Speed:
        return ModifiersEnum::Catching_Speed;
    case ModifiersEnum::Extra_Catching_Radius:
        return ModifiersEnum::Catching_Radius;
    default:
        return kind;
    }
}

uint64_t TotalPrice(const BaseShopItemModel& item) {
    uint64_t total = 0;
    for (const PricePair& price : item.Prices()) total += price.amount;
    return total;
}

} // namespace

bool StrategyBuys(SpendingStrategy strategy, ModifiersEnum kind) {
    switch (strategy) {
    case SpendingStrategy::Cheapest:
    case SpendingStrategy::Payback:
        return true;
    case SpendingStrategy::Idle:
        return IsFarm(kind) || kind == ModifiersEnum::Catchers || kind == ModifiersEnum::Catchers_Catching_Speed ||
               kind == ModifiersEnum::Delivers || kind == ModifiersEnum::Delivers_Capacity;
    case SpendingStrategy::None:
        break;
    }
    return false;
}

double IncomeGainPerMinute(ModifiersEnum kind, const PlayerStatsData& data, const IncomeRate& income) {
    if (IsFarm(kind)) return FarmGain(kind, data);
    const int32_t level = data.ModifierLevel(kind);
    switch (kind) {
    case ModifiersEnum::Catchers:
        return income.softPerMinute * CatcherShare / (1.0 + 0.2 * (level - 1));
    case ModifiersEnum::Delivers:
        return income.softPerMinute * RunnerShare / (1.0 + 0.5 * (level - 1));
    case ModifiersEnum::Catchers_Catching_Speed:
        // Faster boats are worth as much as the boats there are.
        return income.softPerMinute * CatcherShare * 0.5 * (data.ModifierLevel(ModifiersEnum::Catchers) - 1) *
               (ValueAt(kind, level + 1, data) / std::max(ValueAt(kind, level, data), 1.0f) - 1.0);
    case ModifiersEnum::Extra_Currency_Income:
    case ModifiersEnum::Bonus_Resources_Income:
        // Percent more Soft from every fish.
        return income.softPerMinute * (ValueAt(kind, level + 1, data) - ValueAt(kind, level, data)) / 100.0;
    default:
        break;
    }
    // A bonus grows the effect it adds to: the rise is measured against the whole of it.
    const ModifiersEnum base = BaseOf(kind);
    const double whole = ValueAt(kind, level, data) + (base != kind ? ValueAt(base, data.ModifierLevel(base), data) : 0.0);
    const double rise = ValueAt(kind, level + 1, data) - ValueAt(kind, level, data);
    return income.softPerMinute * Drive(kind) * rise / std::max(whole, 1.0);
}

const BaseShopItemModel* ChoosePurchase(SpendingStrategy strategy, std::span<const SpendingOffer> offers,
                                        const PlayerStatsData& data, const IncomeRate& income) {
    const BaseShopItemModel* chosen = nullptr;
    bool chosenAffordable = false;
    double best = std::numeric_limits<double>::lowest();
    for (const SpendingOffer& offer : offers) {
        if (offer.item == nullptr || !StrategyBuys(strategy, offer.item->ModelType())) continue;
        const double price = static_cast<double>(std::max<uint64_t>(TotalPrice(*offer.item), 1));
        double score = 0.0;
        if (strategy == SpendingStrategy::Payback) {
            // A little income is assumed before the first delivery, so gains still rank.
            const IncomeRate rate{std::max(income.softPerMinute, 10.0)};
            score = IncomeGainPerMinute(offer.item->ModelType(), data, rate) / price;
            if (score <= 0.0) continue;
        } else {
            if (!offer.affordable) continue;
            score = -price;
        }
        if (score > best) {
            best = score;
            chosen = offer.item;
            chosenAffordable = offer.affordable;
        }
    }
    return chosenAffordable ? chosen : nullptr;
}

} // namespace game
