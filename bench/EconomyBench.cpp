/*
 * Times the shop's price and bonus formulas and the currency conversion with Google Benchmark.
 * Each benchmark feeds a fixed sweep of inputs through static game calls, keeps the results alive
 * with DoNotOptimize, and reports calls as items, so the rates read per call, not per sweep.
 */
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/UpgradesCalculator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// One shop refresh's worth of work, and more: every modifier with a formula at levels 1 to 30 and
// boat levels 0 to 5 (Empty is left out, it only logs).
void BM_GetCostValueByTypeAllModifiers(benchmark::State& state) {
    // Each modifier other than Empty adds 30 * 6 = 180 calls per iteration.
    int64_t calls = 0;
    for (auto _ : state) {
        for (const auto& entry : game::EnumNames<game::ModifiersEnum>::Entries) {
            if (entry.value == game::ModifiersEnum::Empty) continue;
            for (int32_t level = 1; level <= 30; ++level) {
                for (int32_t boatLevel = 0; boatLevel <= 5; ++boatLevel) {
                    benchmark::DoNotOptimize(game::UpgradesCalculator::GetCostValueByType(entry.value, level, boatLevel));
                    ++calls;
                }
            }
        }
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_GetCostValueByTypeAllModifiers);

// The deepest extra formula: boat level 4 recurses through every tier below.
void BM_ExtraFormulaTopTier(benchmark::State& state) {
    int32_t level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::UpgradesCalculator::GetExtraSpeed(level, 4));
        // Wraps within 1 to 30: 29 gives 30, then 30 gives 1.
        level = level % 30 + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExtraFormulaTopTier);

std::vector<uint64_t> SpreadOfAmounts() {
    std::vector<uint64_t> amounts;
    // Grows about 13-fold a step: 7, 96, 1253. The bound keeps amount * 13 + 5 from wrapping
    // around, which could otherwise keep the loop going.
    for (uint64_t amount = 7; amount < std::numeric_limits<uint64_t>::max() / 13; amount = amount * 13 + 5) {
        amounts.push_back(amount);
    }
    // The loop stops short of the largest value, so it is added by hand.
    amounts.push_back(std::numeric_limits<uint64_t>::max());
    return amounts;
}

void BM_CurrencyConvert(benchmark::State& state) {
    // Built before the timed loop, so filling the list costs nothing there.
    const std::vector<uint64_t> amounts = SpreadOfAmounts();
    for (auto _ : state) {
        for (const uint64_t amount : amounts) {
            benchmark::DoNotOptimize(game::CurrencyConverter::CurrencyConvert(amount));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_CurrencyConvert);

} // namespace
