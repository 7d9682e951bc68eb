#pragma once

#include "engine/core/Component.h"
#include "game/data/PlayerStatsData.h"
#include "game/enums/CurrencyEnum.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

/// One entry of the top currency row: the currency, its balance text and the entry's object.
struct TopCurrencyUIItem {
    CurrencyEnum Type = CurrencyEnum::Soft;
    engine::Text* CountText = nullptr;
    engine::GameObject* TextObject = nullptr;
};

/// The row of currency balances: Soft, Hard, Secondary_Big and Secondary_Small always; every
/// other currency only while its balance is not zero.
class TopCurrencyUIController : public engine::Component {
public:
    /// The entries, in display order; set before set-up.
    void SetCurrencies(std::vector<TopCurrencyUIItem> currencies) { _currencies = std::move(currencies); }
    const std::vector<TopCurrencyUIItem>& Currencies() const { return _currencies; }

    /// True for the four currencies whose entries are always shown.
    static bool IsMainCurrency(CurrencyEnum type);

    /// Handler of the stats manager's currency event: every balance, and which extras show.
    void OnCurrencyDataUpdated(const PlayerStatsData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<TopCurrencyUIItem> _currencies;
};

} // namespace game
