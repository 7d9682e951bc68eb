/*
 * Shows the player's record on the HUD and passes button presses on. Awake subscribes to the
 * buttons and to both stats manager events, which share one handler that redraws level and
 * experience and starts the notice when the level rises. The two shop buttons are only raised
 * again as events, so the HUD needs no knowledge of the screens behind them. The shake is a
 * separate routine started from OnEnable, and the test button is the one path that writes to the
 * stats manager.
 */
#include "game/ui/MainUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/StatsManager.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/TextFormat.h"

#include <string>

namespace game {
namespace {

// Has to stay below the 2 seconds of _delay, or a new shake would start while the last one is
// still turning the picture.
constexpr float ShakeSeconds = 1.0f;
constexpr float ShakeDegrees = 25.0f;
constexpr int ShakeSwings = 3;
constexpr float ShakeRandomness = 90.0f;

constexpr uint64_t TestExp = 10000;
constexpr int32_t TestSoft = 1000000;
constexpr int32_t TestOthers = 10000;

} // namespace

void MainUIController::Awake() {
    if (_upgradesShopButton != nullptr) _upgradesShopButton->onClick.Add(this, &MainUIController::OnShopButtonClicked);
    if (_currencyShopButton != nullptr)
        _currencyShopButton->onClick.Add(this, &MainUIController::OnCurrencyShopButtonClicked);
    if (_additiveCurrencyButton != nullptr)
        _additiveCurrencyButton->onClick.Add(this, &MainUIController::OnAdditiveCurrencyClicked);
    if (_testButton != nullptr) _testButton->onClick.Add(this, &MainUIController::OnTestButtonClicked);
    // The stats manager must exist by now, since the subscription is not tried again later.
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->CurrencyUpdatedAction.Add(this, &MainUIController::OnCurrencyDataUpdated);
        stats->StatsUpdatedAction.Add(this, &MainUIController::OnCurrencyDataUpdated);
    }
}

void MainUIController::OnEnable() {
    // The shake loops while the HUD is enabled; disabling it ends the routine.
    if (_animationImage != nullptr) StartCoroutine(ShakeCor());
}

void MainUIController::OnDestroy() {
    if (_upgradesShopButton != nullptr) _upgradesShopButton->onClick.Remove(this, &MainUIController::OnShopButtonClicked);
    if (_currencyShopButton != nullptr)
        _currencyShopButton->onClick.Remove(this, &MainUIController::OnCurrencyShopButtonClicked);
    if (_additiveCurrencyButton != nullptr)
        _additiveCurrencyButton->onClick.Remove(this, &MainUIController::OnAdditiveCurrencyClicked);
    if (_testButton != nullptr) _testButton->onClick.Remove(this, &MainUIController::OnTestButtonClicked);
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->CurrencyUpdatedAction.Remove(this, &MainUIController::OnCurrencyDataUpdated);
        stats->StatsUpdatedAction.Remove(this, &MainUIController::OnCurrencyDataUpdated);
    }
}

void MainUIController::OnCurrencyDataUpdated(const PlayerStatsData& data) {
    // Both amounts are whole numbers, so they are turned into floats before the division: 250 of
    // 1000 fills 0.25 of the bar, where an integer division would give 0.
    const uint64_t exp = data.CurrencyAmount(CurrencyEnum::Exp);
    if (_expProgressImage != nullptr)
        _expProgressImage->SetFillAmount(static_cast<float>(exp) / static_cast<float>(data.MaxExp()));
    if (_expText != nullptr) {
        _expText->text = TextFormat::Fill("{0}/{1}", {CurrencyConverter::CurrencyConvert(exp),
                                                      CurrencyConverter::CurrencyConvert(data.MaxExp())});
    }
    if (_levelText != nullptr) _levelText->text = std::to_string(data.AccountLevel());
    // -1 means that no record has been seen, so a first record at level 7 only sets the starting
    // point. Going from 7 to 8 then shows the notice, and a jump from 7 to 10 shows it once.
    if (_currentLevel != -1 && _currentLevel < data.AccountLevel()) StartCoroutine(LevelUpCor());
    // Stored after the comparison; stored before it, the level would never look risen.
    _currentLevel = data.AccountLevel();
}

engine::Routine MainUIController::LevelUpCor() {
    if (_levelUpText == nullptr) co_return;
    _levelUpText->gameObject().SetActive(true);
    co_await _levelUpShown;
    _levelUpText->gameObject().SetActive(false);
}

void MainUIController::OnAdditiveCurrencyClicked() {
    // The flag flips first and the panel and icons follow it: from closed it becomes true, the
    // panel and the minus appear and the plus goes. It starts as false, so the widgets have to be
    // built in the closed state.
    _additivePanelIsOpened = !_additivePanelIsOpened;
    if (_additivePanel != nullptr) _additivePanel->SetActive(_additivePanelIsOpened);
    if (_plusImage != nullptr) _plusImage->SetEnabled(!_additivePanelIsOpened);
    if (_minusImage != nullptr) _minusImage->SetEnabled(_additivePanelIsOpened);
}

// Uses _animationImage without a check because OnEnable starts the routine only when there is one.
// The wait counts from the start of a shake, not its end: shakes begin about 2 seconds apart, each
// with 1 second of movement and 1 of rest.
engine::Routine MainUIController::ShakeCor() {
    while (IsActiveAndEnabled()) {
        // About the axis pointing into the screen: the picture rocks in the screen's plane.
        engine::TweenSystem::Of(scene()).ShakeRotation(_animationImage->transform(), ShakeSeconds,
                                                       {0.0f, 0.0f, ShakeDegrees}, ShakeSwings, ShakeRandomness, true,
                                                       _shakeRandom);
        co_await _delay;
    }
}

void MainUIController::OnTestButtonClicked() {
    StatsManager* stats = StatsManager::Instance();
    if (stats == nullptr) return;
    // Experience has its own call and is not part of the currency list that follows.
    stats->AddExp(TestExp);
    stats->AddCurrency({{CurrencyEnum::Soft, TestSoft},
                        {CurrencyEnum::Secondary_Big, TestOthers},
                        {CurrencyEnum::Secondary_Small, TestOthers},
                        {CurrencyEnum::Extra_Purple, TestOthers},
                        {CurrencyEnum::Extra_Green, TestOthers},
                        {CurrencyEnum::Extra_White, TestOthers},
                        {CurrencyEnum::Extra_Red, TestOthers},
                        {CurrencyEnum::Extra_Orange, TestOthers},
                        {CurrencyEnum::Extra_Black, TestOthers},
                        {CurrencyEnum::Hard, TestOthers}});
}

} // namespace game
