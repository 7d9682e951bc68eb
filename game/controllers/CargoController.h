#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/models/GeneralFishData.h"

#include <cstdint>
#include <map>
#include <vector>

namespace game {

class PlayerStatsData;

/// The hold's contents: catch records by fish kind (an AreaObjectEnum value), each kind's records
/// in the order they were added.
using CargoMap = std::map<int32_t, std::vector<GeneralFishData>>;

/// The player submarine's cargo hold: catch records grouped by fish kind, their total weight kept
/// within a capacity that follows the capacity upgrades. Lives in memory only (never saved).
class CargoController : public engine::Component {
public:
    /// Raised after every change of the contents or the capacity, with the hold's own map (which
    /// is never replaced, so a handler may keep the reference) and the capacity.
    engine::Event<const CargoMap&, int32_t> CargoUpdatedAction;
    /// Raised when the player delivers the hold at the station.
    engine::Event<> SelfDeliveredAction;
    /// Raised when a fish does not fit and when the hold becomes exactly full.
    engine::Event<> CargoFullAction;

    /// Weight of the hold (same as GetCurrentCargo).
    int32_t CurrentCargo() const { return GetCurrentCargo(); }
    /// Sum of the weights of every record in the hold.
    int32_t GetCurrentCargo() const;
    /// Capacity in weight units; 0 until the first stats-updated event.
    int32_t MaxCapacity() const { return _maxCapacity; }
    /// The contents, by fish kind.
    const CargoMap& Catch() const { return _catch; }

    /// True if `cargo` more weight fits; otherwise raises CargoFullAction and returns false.
    bool CheckCapacity(int32_t cargo);
    /// Stores the record if it fits (then CargoUpdatedAction, and CargoFullAction when now exactly
    /// full); a record that does not fit is dropped with CargoFullAction only.
    void AddCargo(const GeneralFishData& fishData);
    /// Every currency amount of every record, kind by kind and record by record; not merged.
    std::vector<FishCurrencyData> GetCurrentCurrency() const;
    /// Soft haptic, the delivery sound, SelfDeliveredAction, then empties the hold and raises
    /// CargoUpdatedAction. The station credits GetCurrentCurrency() first.
    void DeliverCargo();
    /// Takes records for a runner that carries at most `maxCargo`: lightest kinds first, every
    /// record that still fits; raises CargoUpdatedAction; returns them in the order taken.
    std::vector<GeneralFishData> RemovePartOfCargo(int32_t maxCargo);
    /// True if at least one record weighs `maxCargo` or less (drops empty kinds first).
    bool CheckDeliverAvailable(int32_t maxCargo);
    /// Empties the hold (its contents are lost) and raises CargoUpdatedAction. On the player's death.
    void RestoreCargo();
    /// Bubble-sorts the kinds' lists in place by the weight of each list's first record, lightest
    /// first; equal weights keep their order; empty (or null) lists are never swapped. Returns `data`.
    static std::vector<std::vector<GeneralFishData>*>& SortFishDataList(std::vector<std::vector<GeneralFishData>*>& data);
    /// Removes every kind whose list is empty.
    void RemoveEmptyListsFromData();
    /// Capacity from the capacity and extra capacity upgrades; raises CargoUpdatedAction. The
    /// contents are kept even when they now weigh more.
    void OnStatsUpdated(const PlayerStatsData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    int32_t _maxCapacity = 0;
    CargoMap _catch;
};

} // namespace game
