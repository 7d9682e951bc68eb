/*
 * Draws the cargo hold from its controller's events and changes nothing in the hold. Awake pairs
 * each currency icon with its row under the currency type and then subscribes, so that
 * OnInfoUpdated can sum weights and values and find the row for each total. Two timed routines
 * show the full warning and the delivery text, and _isInAnimation covers the warning together with
 * its pause. OnDisable resets what those routines would otherwise have reset at their end.
 */
#include "game/ui/CargoUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/AudioManager.h"
#include "game/ui/FlyingCurrency.h"
#include "game/utils/CurrencyConverter.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

void SetShown(engine::Text* text, bool shown) {
    if (text != nullptr) text->gameObject().SetActive(shown);
}

} // namespace

void CargoUIController::Awake() {
    _currencyDict.clear();
    // The two lists are matched by index and only the shared length is used, so 3 icons with 2
    // rows give 2 pairs and no read past the end.
    const size_t rows = std::min(_currencySO.size(), _currencies.size());
    engine::Log::Assert(_currencySO.size() == _currencies.size(),
                        "CargoUIController: give one currency icon per currency row");
    for (size_t i = 0; i < rows; ++i) {
        if (_currencySO[i] == nullptr) continue;
        // Keyed by type, so when two icons have the same type the later pair replaces the earlier
        // one.
        _currencyDict[static_cast<int32_t>(_currencySO[i]->Type)] = {_currencySO[i], _currencies[i]};
    }
    if (_cargoController != nullptr) {
        _cargoController->CargoFullAction.Add(this, &CargoUIController::OnCargoFull);
        _cargoController->SelfDeliveredAction.Add(this, &CargoUIController::OnSelfDelivered);
        _cargoController->CargoUpdatedAction.Add(this, &CargoUIController::OnInfoUpdated);
    }
}

void CargoUIController::OnDestroy() {
    if (_cargoController != nullptr) {
        _cargoController->CargoFullAction.Remove(this, &CargoUIController::OnCargoFull);
        _cargoController->SelfDeliveredAction.Remove(this, &CargoUIController::OnSelfDelivered);
        _cargoController->CargoUpdatedAction.Remove(this, &CargoUIController::OnInfoUpdated);
    }
}

void CargoUIController::OnDisable() {
    // Switching the display off ends its routines; without this the warning would stay blocked
    // for good and the texts shown.
    _isInAnimation = false;
    SetShown(_fullWarningText, false);
    SetShown(_expText, false);
}

void CargoUIController::OnInfoUpdated(const CargoMap& data, int32_t cargoCapacity) {
    // All rows are hidden first, or a currency that has left the hold would keep showing its old
    // total. The loop over the totals shows again the rows still needed.
    for (const HealthBarCurrencyTexts& row : _currencies) {
        if (row.Parent != nullptr) row.Parent->SetActive(false);
    }

    int32_t weight = 0;
    // Totals per currency in the order the kinds are first met; 64-bit so many catches cannot overflow.
    std::vector<std::pair<int32_t, int64_t>> totals;
    for (const auto& [kind, records] : data) {
        for (const GeneralFishData& record : records) {
            weight += record.Weight;
            for (const FishCurrencyData& currency : record.FishCurrencyDatas) {
                const int32_t type = static_cast<int32_t>(currency.CurrencyType);
                // A linear search keeps the totals in first-met order, which a map keyed by type
                // would not. Values of 5 and 7 in one currency end as a single total of 12.
                auto total = std::find_if(totals.begin(), totals.end(), [type](const auto& t) { return t.first == type; });
                if (total == totals.end()) {
                    totals.emplace_back(type, currency.Value);
                } else {
                    total->second += currency.Value;
                }
            }
        }
    }

    for (const auto& [type, total] : totals) {
        const auto entry = _currencyDict.find(type);
        if (entry == _currencyDict.end()) {
            engine::Log::Warning("CargoUIController: no currency row for currency " + std::to_string(type));
            continue;
        }
        const auto& [currency, row] = entry->second;
        if (row.Parent != nullptr) row.Parent->SetActive(true);
        if (row.PriceText != nullptr) {
            // A negative total is raised to 0 before the cast, because -1 as an unsigned 64-bit
            // number would be shown as a huge amount.
            row.PriceText->text = CurrencyConverter::CurrencyConvert(static_cast<uint64_t>(std::max<int64_t>(total, 0)));
        }
        if (row.PriceImage != nullptr) row.PriceImage->sprite = currency->CurrencySprite;
    }

    if (_progressImage != nullptr) {
        // Before the first capacity is known the bar stays empty rather than dividing by zero.
        _progressImage->SetFillAmount(cargoCapacity > 0 ? static_cast<float>(weight) / static_cast<float>(cargoCapacity) : 0.0f);
    }
    // A weight of 7 in a capacity of 10 fills the bar to 0.7 and reads "cargo (7/10)".
    if (_cargoText != nullptr) {
        _cargoText->text = weight == cargoCapacity
                               ? std::string("Full cargo")
                               : "cargo (" + std::to_string(weight) + "/" + std::to_string(cargoCapacity) + ")";
    }
}

void CargoUIController::OnCargoFull() {
    if (_isInAnimation) return;
    _isInAnimation = true;
    // If the routine does not start, nothing would ever lower the flag at its end, so it is
    // lowered here and the next full event can try again.
    if (!StartCoroutine(FullWarningCor())) _isInAnimation = false;
}

// The flag stays up for the 2 seconds of text and the 3 seconds after it. A hold reported full at
// 0 and at 4 seconds therefore warns and sounds once.
engine::Routine CargoUIController::FullWarningCor() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayCargoFullSound();
    SetShown(_fullWarningText, true);
    co_await _warningShown;
    SetShown(_fullWarningText, false);
    co_await _warningPause;
    _isInAnimation = false;
}

// The coin effect is optional, and the text routine starts with or without it. Deliveries are not
// limited by _isInAnimation, so a running full warning does not hold them back.
void CargoUIController::OnSelfDelivered() {
    if (_flyingCurrency != nullptr) _flyingCurrency->StartAddCurrency();
    StartCoroutine(ShowExpCor());
}

engine::Routine CargoUIController::ShowExpCor() {
    SetShown(_expText, true);
    co_await _expShown;
    SetShown(_expText, false);
}

} // namespace game
