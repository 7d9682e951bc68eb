/*
 * Keeps the row of currency balances in step with the stats manager's currency event. Awake
 * subscribes and hides the entries of currencies outside the main four, which then wait for an
 * event with a non-zero balance. Each event rewrites the balance texts and shows or hides those
 * extra entries.
 */
#include "game/ui/TopCurrencyUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/managers/StatsManager.h"
#include "game/utils/CurrencyConverter.h"

namespace game {

bool TopCurrencyUIController::IsMainCurrency(CurrencyEnum type) {
    return type == CurrencyEnum::Soft || type == CurrencyEnum::Hard || type == CurrencyEnum::Secondary_Big ||
           type == CurrencyEnum::Secondary_Small;
}

void TopCurrencyUIController::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->CurrencyUpdatedAction.Add(this, &TopCurrencyUIController::OnCurrencyDataUpdated);
    for (const TopCurrencyUIItem& entry : _currencies) {
        if (!IsMainCurrency(entry.Type) && entry.TextObject != nullptr) entry.TextObject->SetActive(false);
    }
}

void TopCurrencyUIController::OnDestroy() {
    // The manager is looked up again rather than kept from Awake, so nothing is removed when no
    // instance is left.
    if (StatsManager* stats = StatsManager::Instance())
        stats->CurrencyUpdatedAction.Remove(this, &TopCurrencyUIController::OnCurrencyDataUpdated);
}

void TopCurrencyUIController::OnCurrencyDataUpdated(const PlayerStatsData& data) {
    for (const TopCurrencyUIItem& entry : _currencies) {
        const uint64_t balance = data.CurrencyAmount(entry.Type);
        if (!IsMainCurrency(entry.Type) && entry.TextObject != nullptr) entry.TextObject->SetActive(balance != 0);
        if (entry.CountText != nullptr) entry.CountText->text = CurrencyConverter::CurrencyConvert(balance);
    }
}

} // namespace game
