/*
 * Turns the stats manager's announcements and the frame clock into a record of minute rows,
 * milestones and purchases. Currency announcements append balance snapshots to a history; when a
 * stats announcement shows a raised level, the newest snapshot less the balances now gives the
 * price paid. This needs a purchase's stats announcement to come before its currency announcement,
 * or the snapshot would already be the paid-down one. The first stats announcement takes the
 * starting levels without recording purchases. Apart from that, Start adds the row of minute 0 and
 * LateUpdate the later ones.
 */
#include "game/world/PlayRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/controllers/LevelWallController.h"
#include "game/managers/StatsManager.h"

#include <algorithm>

namespace game {
namespace {

constexpr double SecondsPerMinute = 60.0;

// The index is cast straight to the enum, so the currencies' values must run from 0 without gaps.
std::array<uint64_t, CurrencyKinds> BalancesOf(const PlayerStatsData& data) {
    std::array<uint64_t, CurrencyKinds> balances{};
    for (size_t i = 0; i < CurrencyKinds; ++i) balances[i] = data.CurrencyAmount(static_cast<CurrencyEnum>(i));
    return balances;
}

// Experience is no price: its changes alone (one each catch) leave the spending balances as they were.
bool SameSpendingBalances(const std::array<uint64_t, CurrencyKinds>& a, const std::array<uint64_t, CurrencyKinds>& b) {
    // Both ranges start at 1 because experience sits at index 0.
    return std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

// The black market's upgrades are priced by the boat's level as well as by their own.
bool PricedByBoat(ModifiersEnum kind) {
    // This tests a range, so a kind placed between these two in the enum counts as priced by the
    // boat too.
    return kind >= ModifiersEnum::Extra_Speed && kind <= ModifiersEnum::Extra_Catching_Radius;
}

} // namespace

void PlayRecorder::Awake() {
    if (_world == nullptr || _world->stats == nullptr) return;
    _world->stats->StatsUpdatedAction.Add(this, &PlayRecorder::OnStatsUpdated);
    _world->stats->CurrencyUpdatedAction.Add(this, &PlayRecorder::OnCurrencyUpdated);
    // CheckWalls loops over this list, so a wall added to the world after this point is not
    // watched.
    _wallsOpen.assign(_world->walls.size(), false);
}

void PlayRecorder::OnDestroy() {
    if (_world == nullptr || _world->stats == nullptr) return;
    _world->stats->StatsUpdatedAction.Remove(this, &PlayRecorder::OnStatsUpdated);
    _world->stats->CurrencyUpdatedAction.Remove(this, &PlayRecorder::OnCurrencyUpdated);
}

void PlayRecorder::Start() {
    // The stats manager, made before every observer, has announced the record by now.
    if (_world != nullptr && _world->stats != nullptr) AddRow();
}

void PlayRecorder::LateUpdate() {
    if (_world == nullptr || _world->stats == nullptr) return;
    // Half a frame early: frames of a sixtieth of a second, added up in floats, end a minute a
    // hair short of it.
    const double due = static_cast<double>(_record.timeline.size()) * SecondsPerMinute;
    // With one row kept, the next is due at 60 s; at sixtieth-second frames it is added from about
    // 59.992 s on. At most one row is added each frame.
    if (Now() + 0.5 * time().deltaTime >= due) AddRow();
}

double PlayRecorder::Now() const {
    return static_cast<double>(time().time);
}

void PlayRecorder::AddRow() {
    const PlayerStatsData& data = _world->stats->GetStatsData();
    TimelineRow row;
    row.minute = static_cast<int32_t>(_record.timeline.size());
    row.accountLevel = data.AccountLevel();
    row.boatLevel = data.BoatLevel();
    row.balances = BalancesOf(data);
    for (size_t i = 0; i < ModifierKinds; ++i) row.levels[i] = data.ModifierLevel(static_cast<ModifiersEnum>(i));
    for (size_t i = 0; i < IncomeSourceCount; ++i) {
        const int64_t total = _income != nullptr ? _income->Soft(static_cast<IncomeSource>(i)) : 0;
        // The tally's totals keep running, so a minute's income is the difference: 300 at the last
        // row and 450 now give 150.
        row.income[i] = total - _incomeAtLastRow[i];
        _incomeAtLastRow[i] = total;
    }
    _record.timeline.push_back(row);
}

void PlayRecorder::OnCurrencyUpdated(const PlayerStatsData& data) {
    const Balances balances = BalancesOf(data);
    // Unchanged balances add no snapshot, which keeps the history short for AffordableSince to
    // walk.
    if (_history.empty() || !SameSpendingBalances(_history.back().balances, balances))
        _history.push_back({Now(), balances});
    // A level-up is announced here; the walls it opens have opened by now (the level manager
    // listens first).
    while (_accountLevel < data.AccountLevel()) AddMilestone("account_level_" + std::to_string(++_accountLevel));
    CheckWalls();
}

void PlayRecorder::OnStatsUpdated(const PlayerStatsData& data) {
    if (!_announced) {
        // The start's announcement: what the player already has is no purchase.
        _announced = true;
        for (size_t i = 0; i < ModifierKinds; ++i) _levels[i] = data.ModifierLevel(static_cast<ModifiersEnum>(i));
        _accountLevel = data.AccountLevel();
        _boatLevel = data.BoatLevel();
        // Unlike the levels taken above, walls already open at the start do get their milestones,
        // at this moment.
        CheckWalls();
        return;
    }
    // The balances now are after the payment; the last snapshot holds them from before it.
    const Balances after = BalancesOf(data);
    for (size_t i = 0; i < ModifierKinds; ++i) {
        const auto kind = static_cast<ModifiersEnum>(i);
        const int32_t level = data.ModifierLevel(kind);
        if (level <= _levels[i]) continue;
        // A boat level changes these prices too: an upgrade last bought at 100 s, with the boat
        // raised at 160 s, has had its price since 160 s.
        const double since = PricedByBoat(kind) ? std::max(_priceSince[i], _boatSince) : _priceSince[i];
        RecordPurchase(std::string(ToString(kind)), level, after, since);
        _levels[i] = level;
        _priceSince[i] = Now();
    }
    if (data.BoatLevel() > _boatLevel) {
        _boatLevel = data.BoatLevel();
        RecordPurchase("Boat", _boatLevel, after, _boatSince);
        _boatSince = Now();
        AddMilestone("boat_level_" + std::to_string(_boatLevel));
    }
}

void PlayRecorder::RecordPurchase(std::string item, int32_t level, const Balances& after, double since) {
    PurchaseRecord purchase;
    purchase.seconds = Now();
    purchase.level = level;
    if (!_history.empty()) {
        const Balances& before = _history.back().balances;
        // A balance that rose counts as no payment; subtracting it unsigned would wrap to a huge
        // price. Going from 500 to 380 gives 120, and experience at index 0 stays zero.
        for (size_t i = 1; i < CurrencyKinds; ++i) purchase.price[i] = before[i] > after[i] ? before[i] - after[i] : 0;
    }
    purchase.affordableSeconds = purchase.seconds - AffordableSince(purchase.price, since);
    if (_record.purchases.empty()) AddMilestone("first_purchase");
    // Asked before this purchase joins the list and before the item is moved away, or the answer
    // would be wrong.
    const bool first = std::none_of(_record.purchases.begin(), _record.purchases.end(),
                                    [&](const PurchaseRecord& earlier) { return earlier.item == item; });
    purchase.item = std::move(item);
    if (first) AddMilestone("first_" + purchase.item);
    _record.purchases.push_back(std::move(purchase));
}

// Walks back from the newest snapshot while each still covers the price. With 50 held from 10 s,
// 120 from 20 s and 150 from 30 s, a price of 100 has been affordable since 20 s, or since 25 s if
// it was only set then. An empty history gives the present moment.
double PlayRecorder::AffordableSince(const Balances& price, double notBefore) const {
    double since = Now();
    for (auto it = _history.rbegin(); it != _history.rend(); ++it) {
        const bool affords = std::equal(price.begin(), price.end(), it->balances.begin(),
                                        [](uint64_t asked, uint64_t held) { return held >= asked; });
        if (!affords) break;
        since = it->seconds;
        if (since <= notBefore) break;
    }
    return std::max(since, notBefore);
}

void PlayRecorder::CheckWalls() {
    for (size_t i = 0; i < _wallsOpen.size(); ++i) {
        // A wall is reported once, even if it closes and opens again; the first in the list is
        // "wall_1".
        if (_wallsOpen[i] || !_world->walls[i]->IsOpened()) continue;
        _wallsOpen[i] = true;
        AddMilestone("wall_" + std::to_string(i + 1));
    }
}

void PlayRecorder::AddMilestone(std::string name) {
    _record.milestones.push_back({std::move(name), Now()});
}

PlayRecorder& AttachPlayRecorder(engine::GameObject& observers, const World& world) {
    auto& income = observers.AddComponent<IncomeTally>();
    income.SetWorld(&world);
    auto& recorder = observers.AddComponent<PlayRecorder>();
    // Awake subscribes to nothing without a world, so this must be set before Awake runs.
    recorder.SetWorld(&world);
    recorder.SetIncomeTally(&income);
    return recorder;
}

} // namespace game
