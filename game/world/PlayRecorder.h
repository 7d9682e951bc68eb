#pragma once

#include "engine/core/Component.h"
#include "game/data/PlayerStatsData.h"
#include "game/world/IncomeTally.h"
#include "game/world/PlayRecord.h"
#include "game/world/World.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

/// Keeps what the balancing report shows of a played world: a row of the progress record and the
/// minute's income by source at the end of every game minute, the moment of every milestone, and
/// every purchase with its price and how long that price had been affordable. It reads the stats
/// manager's announcements and the walls; attach before the scene starts.
class PlayRecorder : public engine::Component {
public:
    void SetWorld(const World* world) { _world = world; }
    /// Where the income by source is counted; set before set-up.
    void SetIncomeTally(const IncomeTally* income) { _income = income; }

    const PlayRecord& Record() const { return _record; }
    const IncomeTally* Income() const { return _income; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    using Balances = std::array<uint64_t, CurrencyKinds>;

    /// Balances from a moment on, until the next snapshot.
    struct Snapshot {
        double seconds = 0.0;
        Balances balances{};
    };

    void OnStatsUpdated(const PlayerStatsData& data);
    void OnCurrencyUpdated(const PlayerStatsData& data);
    void RecordPurchase(std::string item, int32_t level, const Balances& after, double since);
    /// When `price` became affordable and stayed so up to now, not before `notBefore`.
    double AffordableSince(const Balances& price, double notBefore) const;
    void CheckWalls();
    void AddMilestone(std::string name);
    void AddRow();
    double Now() const;

    const World* _world = nullptr;
    const IncomeTally* _income = nullptr;
    PlayRecord _record;
    std::vector<Snapshot> _history;
    std::array<int32_t, ModifierKinds> _levels{};
    std::array<double, ModifierKinds> _priceSince{}; ///< when each kind's current price was set
    std::vector<bool> _wallsOpen;
    std::array<int64_t, IncomeSourceCount> _incomeAtLastRow{};
    int32_t _accountLevel = 0;
    int32_t _boatLevel = 0;
    double _boatSince = 0.0; ///< when the boat's level last changed
    bool _announced = false;
};

/// Adds an income tally and a recorder reading it to `observers`, for `world`; before the scene starts.
PlayRecorder& AttachPlayRecorder(engine::GameObject& observers, const World& world);

} // namespace game
