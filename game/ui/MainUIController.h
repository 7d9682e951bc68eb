#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/data/PlayerStatsData.h"

#include <cstdint>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

/// The main heads-up display: account level, experience bar and text, the level-up notice, the
/// buttons of the upgrade shop and the currency shop, the extra-currency toggle and the developer
/// button. It only shows the record, except for the developer button.
class MainUIController : public engine::Component {
public:
    /// The upgrades-shop button was pressed.
    engine::Event<> OnShopClickAction;
    /// The currency-shop button was pressed.
    engine::Event<> OnCurrencyShopClickAction;

    void SetLevelText(engine::Text* text) { _levelText = text; }
    void SetExpText(engine::Text* text) { _expText = text; }
    /// Its object is shown for 3 seconds on each level-up.
    void SetLevelUpText(engine::Text* text) { _levelUpText = text; }
    void SetExpProgressImage(engine::Image* image) { _expProgressImage = image; }
    /// The toggle's icons: `plus` while the extra panel is closed, `minus` while it is open.
    void SetToggleImages(engine::Image* plus, engine::Image* minus) {
        _plusImage = plus;
        _minusImage = minus;
    }
    /// Shaken every few seconds to draw the eye.
    void SetAnimationImage(engine::RectTransform* image) { _animationImage = image; }
    /// The extra currency panel the toggle opens and closes.
    void SetAdditivePanel(engine::GameObject* panel) { _additivePanel = panel; }
    /// The four buttons; set before set-up. The test button may be null.
    void SetButtons(engine::Button* upgradesShop, engine::Button* currencyShop, engine::Button* additiveCurrency,
                    engine::Button* test) {
        _upgradesShopButton = upgradesShop;
        _currencyShopButton = currencyShop;
        _additiveCurrencyButton = additiveCurrency;
        _testButton = test;
    }

    engine::Button* UpgradesShopButton() const { return _upgradesShopButton; }
    engine::Button* CurrencyShopButton() const { return _currencyShopButton; }
    engine::Button* AdditiveCurrencyButton() const { return _additiveCurrencyButton; }
    engine::Button* TestButton() const { return _testButton; }
    bool IsAdditivePanelOpened() const { return _additivePanelIsOpened; }

    /// Handler of both stats manager events: level, experience bar and text; a rise of the level
    /// after the first announcement shows the level-up notice.
    void OnCurrencyDataUpdated(const PlayerStatsData& data);
    /// The extra-currency toggle: opens or closes the extra panel and swaps the icons.
    void OnAdditiveCurrencyClicked();
    /// The developer button: 10,000 experience and a large amount of every currency.
    void OnTestButtonClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnShopButtonClicked() { OnShopClickAction.Invoke(); }
    void OnCurrencyShopButtonClicked() { OnCurrencyShopClickAction.Invoke(); }
    engine::Routine LevelUpCor();
    engine::Routine ShakeCor();

    engine::Text* _levelText = nullptr;
    engine::Text* _expText = nullptr;
    engine::Text* _levelUpText = nullptr;
    engine::Image* _expProgressImage = nullptr;
    engine::Image* _plusImage = nullptr;
    engine::Image* _minusImage = nullptr;
    engine::RectTransform* _animationImage = nullptr;
    engine::GameObject* _additivePanel = nullptr;
    engine::Button* _upgradesShopButton = nullptr;
    engine::Button* _currencyShopButton = nullptr;
    engine::Button* _additiveCurrencyButton = nullptr;
    engine::Button* _testButton = nullptr;
    int32_t _currentLevel = -1;
    bool _additivePanelIsOpened = false;
    engine::WaitForSeconds _delay{2.0f};
    engine::WaitForSeconds _levelUpShown{3.0f};
    /// The shake's own randomness: decoration leaves the scene's random sequence, and so play, alone.
    static constexpr uint64_t ShakeSeed = 52;
    engine::Random _shakeRandom{ShakeSeed};
};

} // namespace game
