#include "game/managers/DailyGiftManager.h"

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/store/PreferenceStore.h"
#include "game/ui/TopWarningsUIController.h"
#include "game/utils/LocalDateTime.h"

#include <limits>

namespace game {

void DailyGiftManager::OnEnable() { StartCoroutine(GiftCor()); }

void DailyGiftManager::Start() { Check(); }

engine::Routine DailyGiftManager::GiftCor() {
    // Ends with the component; enabling it again starts a new one.
    while (true) {
        co_await _delay;
        Check();
    }
}

void DailyGiftManager::Check() {
    const int32_t gifts = CheckDailyReward();
    if (gifts <= 0) return;
    GiftsGrantedAction.Invoke(gifts);
    if (_warningsUI != nullptr) _warningsUI->AddToQueue(gifts, _oneTimeRewardPrice);
}

void DailyGiftManager::StoreNow() {
    _store->SetString(DAYLI_GIFT_IDENTIFIER, LocalDateTimeText(_clock->UtcNowSeconds()));
    _store->Save();
}

int32_t DailyGiftManager::CheckDailyReward() {
    if (_clock == nullptr || _store == nullptr) return 0;
    int64_t last = LocalCalendarSeconds(_clock->UtcNowSeconds());
    if (_store->HasKey(DAYLI_GIFT_IDENTIFIER)) {
        const std::string stored = _store->GetString(DAYLI_GIFT_IDENTIFIER);
        const std::optional<int64_t> read = LocalCalendarSeconds(stored);
        if (!read) {
            // A time that cannot be read back starts a new period from now rather than granting
            // or blocking gifts on a guess.
            engine::Log::Warning(std::string("Daily gift: ") + DAYLI_GIFT_IDENTIFIER + " holds '" + stored +
                                 "', not a date and time; the next gift is counted from now");
            StoreNow();
            return 0;
        }
        last = *read;
    } else {
        StoreNow();
    }
    const double span = static_cast<double>(LocalCalendarSeconds(_clock->UtcNowSeconds()) - last);
    // A clock set back before the stored time grants nothing and keeps the time.
    if (span <= 0.0 || span < _dailyRewardTimeSeconds) return 0;
    StoreNow();
    const double periods = span / _dailyRewardTimeSeconds;
    return periods >= static_cast<double>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                               : static_cast<int32_t>(periods);
}

} // namespace game
