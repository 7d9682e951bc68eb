/*
 * Keeps catch records in a map by fish kind and derives weight and currency from them on demand,
 * so no running total has to be kept in step. Stats events set the capacity, AddCargo fills the
 * map against it, and the hold empties either whole, through DeliverCargo or RestoreCargo, or in
 * part, through RemovePartOfCargo. These changes are announced through CargoUpdatedAction with the
 * same map object; dropping empty kinds alone raises nothing.
 */
#include "game/controllers/CargoController.h"

#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"
#include "game/enums/SoundEnum.h"
#include "game/managers/AudioManager.h"
#include "game/managers/StatsManager.h"
#include "game/managers/VibrationManager.h"
#include "game/utils/UpgradesCalculator.h"

#include <cstddef>
#include <utility>

namespace game {

void CargoController::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &CargoController::OnStatsUpdated);
}

void CargoController::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &CargoController::OnStatsUpdated);
}

void CargoController::OnStatsUpdated(const PlayerStatsData& data) {
    const float capacity = UpgradesCalculator::GetCapacity(data.ModifierLevel(ModifiersEnum::Capacity)).value;
    const float extra =
        UpgradesCalculator::GetExtraCapacity(data.ModifierLevel(ModifiersEnum::Extra_Capacity), data.BoatLevel()).value;
    // The fraction is dropped after adding, so 10.6 and 0.5 give 11, not 10.
    _maxCapacity = static_cast<int32_t>(capacity + extra);
    CargoUpdatedAction.Invoke(_catch, _maxCapacity);
}

int32_t CargoController::GetCurrentCargo() const {
    int32_t weight = 0;
    for (const auto& [kind, records] : _catch) {
        for (const GeneralFishData& record : records)
            weight += record.Weight;
    }
    return weight;
}

bool CargoController::CheckCapacity(int32_t cargo) {
    // Sums in 64 bits: a heavy fish on a loaded hold must not wrap around and seem to fit.
    if (int64_t{_maxCapacity} >= int64_t{GetCurrentCargo()} + cargo) return true;
    CargoFullAction.Invoke();
    return false;
}

void CargoController::AddCargo(const GeneralFishData& fishData) {
    // Checked here again, without relying on an earlier CheckCapacity. With 95 of 100 used, a
    // weight of 5 is stored and also reports full, while 6 is refused.
    if (int64_t{GetCurrentCargo()} + fishData.Weight > _maxCapacity) {
        CargoFullAction.Invoke();
        return;
    }
    _catch[static_cast<int32_t>(fishData.FishType)].push_back(fishData);
    CargoUpdatedAction.Invoke(_catch, _maxCapacity);
    // The display redraws first, then learns that the hold is now exactly full.
    if (GetCurrentCargo() == _maxCapacity) CargoFullAction.Invoke();
}

std::vector<FishCurrencyData> CargoController::GetCurrentCurrency() const {
    std::vector<FishCurrencyData> currencies;
    for (const auto& [kind, records] : _catch) {
        for (const GeneralFishData& record : records) {
            currencies.insert(currencies.end(), record.FishCurrencyDatas.begin(), record.FishCurrencyDatas.end());
        }
    }
    return currencies;
}

void CargoController::DeliverCargo() {
    VibrationManager::StartVibration(engine::HapticPattern::SoftImpact);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Cargo_delivered);
    // Raised before the clear, so handlers still find the delivered records in the hold.
    SelfDeliveredAction.Invoke();
    _catch.clear();
    CargoUpdatedAction.Invoke(_catch, _maxCapacity);
}

void CargoController::RestoreCargo() {
    _catch.clear();
    CargoUpdatedAction.Invoke(_catch, _maxCapacity);
}

void CargoController::RemoveEmptyListsFromData() {
    std::erase_if(_catch, [](const auto& entry) { return entry.second.empty(); });
}

std::vector<std::vector<GeneralFishData>*>&
CargoController::SortFishDataList(std::vector<std::vector<GeneralFishData>*>& data) {
    const size_t n = data.size();
    if (n < 2) return data;
    for (size_t i = 1; i < n; ++i) {
        // When no list is empty, the last i lists are settled after pass i, so each pass can stop
        // one pair earlier.
        for (size_t j = 0; j < n - i; ++j) {
            std::vector<GeneralFishData>* first = data[j];
            std::vector<GeneralFishData>* second = data[j + 1];
            const bool bothFilled = first != nullptr && second != nullptr && !first->empty() && !second->empty();
            if (bothFilled && first->front().Weight > second->front().Weight) std::swap(data[j], data[j + 1]);
        }
    }
    return data;
}

std::vector<GeneralFishData> CargoController::RemovePartOfCargo(int32_t maxCargo) {
    // Empty lists must go first: SortFishDataList does not swap them, so one between a heavy and a
    // light kind would keep those two out of order.
    RemoveEmptyListsFromData();
    // The lists stay in the hold; sorting pointers to them lets the taken records come out of the
    // hold's own lists.
    std::vector<std::vector<GeneralFishData>*> lists;
    lists.reserve(_catch.size());
    for (auto& [kind, records] : _catch)
        lists.push_back(&records);
    SortFishDataList(lists);

    std::vector<GeneralFishData> taken;
    int64_t sum = 0;
    for (std::vector<GeneralFishData>* records : lists) {
        std::vector<GeneralFishData> kept;
        for (GeneralFishData& record : *records) {
            // A record that is too heavy is passed over and the search goes on. With a limit of 10
            // and the lists 3, 3 and 5, 4, both 3s make 6, the 5 would make 11 and stays, and the
            // 4 makes 10 and is taken.
            if (sum + record.Weight <= maxCargo) {
                sum += record.Weight;
                taken.push_back(std::move(record));
            } else {
                kept.push_back(std::move(record));
            }
        }
        *records = std::move(kept);
    }
    CargoUpdatedAction.Invoke(_catch, _maxCapacity);
    return taken;
}

bool CargoController::CheckDeliverAvailable(int32_t maxCargo) {
    RemoveEmptyListsFromData();
    for (const auto& [kind, records] : _catch) {
        for (const GeneralFishData& record : records) {
            // One such record is enough: RemovePartOfCargo with the same limit then takes at least
            // one, as its sum starts at 0.
            if (record.Weight <= maxCargo) return true;
        }
    }
    return false;
}

} // namespace game
