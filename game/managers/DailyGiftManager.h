#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class Clock;
class PreferenceStore;
} // namespace engine

namespace game {

class TopWarningsUIController;

/// The daily gift of Hard currency: once per full 24 hours of the device's clock since the last
/// gift, counted from the time kept under "DAYLI_GIFT_IDENTIFIER", checked at start and then once
/// an hour; the gifts go to the reward queue.
class DailyGiftManager : public engine::Component {
public:
    /// Raised with the number of gifts each time a check grants some.
    engine::Event<int32_t> GiftsGrantedAction;

    void SetWarningsUI(TopWarningsUIController* warningsUI) { _warningsUI = warningsUI; }
    /// Hard in one gift.
    void SetOneTimeRewardPrice(int32_t price) { _oneTimeRewardPrice = price; }
    /// The device's clock and where the last gift's time is kept; both must outlive the component.
    void SetClock(const engine::Clock* clock) { _clock = clock; }
    void SetStore(engine::PreferenceStore* store) { _store = store; }

    /// The gift periods earned now (0 if none); stores the time of granting when there are some.
    int32_t CheckDailyReward();

    void OnEnable() override;
    void Start() override;

    static constexpr const char* DAYLI_GIFT_IDENTIFIER = "DAYLI_GIFT_IDENTIFIER";

private:
    void Check();
    engine::Routine GiftCor();
    /// Stores the clock's local time now under the key.
    void StoreNow();

    TopWarningsUIController* _warningsUI = nullptr;
    int32_t _oneTimeRewardPrice = 0;
    double _dailyRewardTimeSeconds = 24.0 * 60.0 * 60.0;
    engine::WaitForSeconds _delay{3600.0f};
    const engine::Clock* _clock = nullptr;
    engine::PreferenceStore* _store = nullptr;
};

} // namespace game
