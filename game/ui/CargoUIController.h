#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/controllers/CargoController.h"
#include "game/data-assets/CurrencySO.h"
#include "game/ui/HealthBarCurrencyTexts.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class FlyingCurrency;

/// The cargo hold's display: a fill bar and "cargo (weight/capacity)" (or "Full cargo"), one row per
/// currency in the hold with its total, a "full" warning at most once every 5 seconds, and the
/// coin effect and a short text after a delivery. Display only.
class CargoUIController : public engine::Component {
public:
    void SetProgressImage(engine::Image* image) { _progressImage = image; }
    void SetCargoText(engine::Text* text) { _cargoText = text; }
    /// Shown (its object activated) for 2 seconds when a fish does not fit.
    void SetFullWarningText(engine::Text* text) { _fullWarningText = text; }
    /// Shown (its object activated) for 2 seconds after a delivery.
    void SetExpText(engine::Text* text) { _expText = text; }
    void SetFlyingCurrency(FlyingCurrency* flyingCurrency) { _flyingCurrency = flyingCurrency; }
    /// The hold whose events are followed; set before set-up.
    void SetCargoController(CargoController* cargoController) { _cargoController = cargoController; }
    /// The currency rows, in authored order; set before set-up.
    void SetCurrencies(std::vector<HealthBarCurrencyTexts> currencies) { _currencies = std::move(currencies); }
    /// The currency icons, in the same order as the rows; set before set-up.
    void SetCurrencySO(std::vector<const CurrencySO*> currencySO) { _currencySO = std::move(currencySO); }

    /// True while the full warning runs (and its 3-second pause after it).
    bool IsInAnimation() const { return _isInAnimation; }

    /// Handler of CargoUpdatedAction: redraws rows, bar and text from the hold's contents.
    void OnInfoUpdated(const CargoMap& data, int32_t cargoCapacity);
    /// Handler of CargoFullAction: the warning and its sound, unless one ran in the last 5 seconds.
    void OnCargoFull();
    /// Handler of SelfDeliveredAction: the coin effect and the delivery text.
    void OnSelfDelivered();

    void Awake() override;
    /// Ends a running warning (its routine ends with the display) so the next one can show.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine FullWarningCor();
    engine::Routine ShowExpCor();

    engine::Image* _progressImage = nullptr;
    engine::Text* _cargoText = nullptr;
    engine::Text* _fullWarningText = nullptr;
    engine::Text* _expText = nullptr;
    FlyingCurrency* _flyingCurrency = nullptr;
    CargoController* _cargoController = nullptr;
    std::vector<HealthBarCurrencyTexts> _currencies;
    std::vector<const CurrencySO*> _currencySO;
    std::map<int32_t, std::pair<const CurrencySO*, HealthBarCurrencyTexts>> _currencyDict;
    bool _isInAnimation = false;
    engine::WaitForSeconds _warningShown{2.0f};
    engine::WaitForSeconds _warningPause{3.0f};
    engine::WaitForSeconds _expShown{2.0f};
};

} // namespace game
