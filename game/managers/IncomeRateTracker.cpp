/*
 * Estimates waiting times from recent income, kept in a ring of ten-second buckets. Update turns
 * the ring with play time, OnCurrencyUpdated adds balance rises to the current bucket, and Rate
 * divides the ring's total by the time it covers. SecondsToAfford turns that rate into a wait and
 * EstimateText puts it into words.
 */
#include "game/managers/IncomeRateTracker.h"

#include "game/managers/StatsManager.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr double SecondsPerMinute = 60.0;
// Past this the estimate is told in hours.
constexpr double MinutesShownAsMinutes = 90.0;

} // namespace

void IncomeRateTracker::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->CurrencyUpdatedAction.Add(this, &IncomeRateTracker::OnCurrencyUpdated);
}

void IncomeRateTracker::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->CurrencyUpdatedAction.Remove(this, &IncomeRateTracker::OnCurrencyUpdated);
}

void IncomeRateTracker::Update() {
    _bucketSeconds += time().deltaTime;
    // One long frame can span several buckets: 25 s from an empty bucket closes two and leaves 5 s
    // in the third.
    while (_bucketSeconds >= BucketSeconds) {
        _bucketSeconds -= BucketSeconds;
        _current = (_current + 1) % Buckets;
        // After a full turn this bucket still holds earnings from five minutes ago.
        _earned[static_cast<size_t>(_current)].fill(0);
        // Stops at 29 because the thirtieth bucket is the one still filling.
        _fullBuckets = std::min(_fullBuckets + 1, Buckets - 1);
    }
}

void IncomeRateTracker::OnCurrencyUpdated(const PlayerStatsData& data) {
    for (int currency = 0; currency < Currencies; ++currency) {
        const uint64_t balance = data.CurrencyAmount(static_cast<CurrencyEnum>(currency));
        uint64_t& last = _lastBalance[static_cast<size_t>(currency)];
        // The first announcement (the loaded record) is where watching starts, not income.
        if (_seen && balance > last) _earned[static_cast<size_t>(_current)][static_cast<size_t>(currency)] += balance - last;
        // Stored on falls too, so a balance going 100, 40, 60 counts 20 as income.
        last = balance;
    }
    _seen = true;
}

double IncomeRateTracker::Rate(CurrencyEnum currency) const {
    const auto index = static_cast<size_t>(currency);
    if (index >= static_cast<size_t>(Currencies)) return 0.0;
    uint64_t total = 0;
    for (const auto& bucket : _earned) total += bucket[index];
    // Divides by the time watched, not the whole window: 70 earned over three full buckets plus 5
    // s is 70 / 35 = 2 a second.
    const double seconds = static_cast<double>(_fullBuckets) * BucketSeconds + _bucketSeconds;
    return seconds > 0.0 ? static_cast<double>(total) / seconds : 0.0;
}

std::optional<double> IncomeRateTracker::SecondsToAfford(const PriceList& prices, const PlayerStatsData& data) const {
    double seconds = 0.0;
    for (const PricePair& price : prices) {
        const uint64_t balance = data.CurrencyAmount(price.currency);
        if (balance >= price.amount) continue;
        const double rate = Rate(price.currency);
        if (!(rate > 0.0)) return std::nullopt;
        // Currencies accumulate side by side, so the slowest sets the wait: 60 s and 200 s give
        // 200, not 260.
        seconds = std::max(seconds, static_cast<double>(price.amount - balance) / rate);
    }
    return seconds;
}

std::string IncomeRateTracker::EstimateText(const PriceList& prices, const PlayerStatsData& data) const {
    const std::optional<double> seconds = SecondsToAfford(prices, data);
    if (!seconds || *seconds <= 0.0) return {};
    const double minutes = *seconds / SecondsPerMinute;
    if (minutes < 1.0) return "in under a minute";
    if (minutes < MinutesShownAsMinutes) return "in about " + std::to_string(std::lround(minutes)) + " min";
    // Halves round up: 90 minutes is 1.5 hours and reads 2 h.
    return "in about " + std::to_string(std::lround(minutes / SecondsPerMinute)) + " h";
}

} // namespace game
