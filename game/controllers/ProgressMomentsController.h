#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace game {

class PlayerStatsData;
class StatsManager;

/// Tells the moments worth celebrating apart in the stats manager's announcements: an account
/// level reached and a purchase (an upgrade or boat level bought). The announcement at the start
/// is neither.
class ProgressMomentsController : public engine::Component {
public:
    /// Raised with the new account level.
    engine::Event<int32_t> LevelUpAction;
    /// Raised after an upgrade or boat level changed.
    engine::Event<> PurchaseAction;

    /// The stats manager listened to; set before set-up.
    void SetStatsManager(StatsManager* stats) { _stats = stats; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnFirstLoad(const PlayerStatsData& data);
    void OnStatsUpdated(const PlayerStatsData& data);
    void OnCurrencyUpdated(const PlayerStatsData& data);

    StatsManager* _stats = nullptr;
    int32_t _accountLevel = 0;
    bool _announcing = false; ///< between the start's first announcement and its last
};

} // namespace game
