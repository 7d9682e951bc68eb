#pragma once

#include "engine/core/Component.h"
#include "game/data/PlayerStatsData.h"
#include "game/data/PricePair.h"
#include "game/enums/CurrencyEnum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// Watches what the player earns (every rise of a balance, from any source) over the last five
/// minutes of play, and tells how long that income needs to afford a price: the text the blocked
/// shop items show, as "in about 3 min". Spending does not count against the income.
class IncomeRateTracker : public engine::Component {
public:
    /// Earnings of `currency` a second over the window, from what has been watched so far.
    double Rate(CurrencyEnum currency) const;
    /// Seconds of the current income until every price is within the balances of `data`; nothing
    /// when some missing currency has no income yet. 0 when all is affordable.
    std::optional<double> SecondsToAfford(const PriceList& prices, const PlayerStatsData& data) const;
    /// "in under a minute", "in about 3 min", "in about 2 h"; empty when there is no estimate or
    /// nothing is missing.
    std::string EstimateText(const PriceList& prices, const PlayerStatsData& data) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static constexpr int Currencies = 11;
    static constexpr int Buckets = 30;
    static constexpr float BucketSeconds = 10.0f; ///< 30 buckets: the last five minutes

    void OnCurrencyUpdated(const PlayerStatsData& data);

    /// Earnings per bucket and currency; the bucket of `_current` fills now.
    std::array<std::array<uint64_t, Currencies>, Buckets> _earned{};
    std::array<uint64_t, Currencies> _lastBalance{};
    bool _seen = false;
    int _current = 0;
    float _bucketSeconds = 0.0f; ///< time spent in the current bucket
    int _fullBuckets = 0;        ///< buckets completed, up to Buckets - 1
};

} // namespace game
