/*
 * Offers a Soft bonus at intervals and pays it when the adverts manager reports a completed
 * reward. RewardShowCor sets _rewardCount once per offer, and the offer text, the panel text and
 * the payout all read that value. Tapping the offer stops this cycle and opens the panel;
 * ClosePanel hides everything and starts the cycle again, also after a payout or when no advert is
 * ready. The cycle idles until OnConfigsLoaded has supplied the timings. PulseCor runs beside it
 * and only animates the offer.
 */
#include "game/ui/RewardUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTweens.h"
#include "game/data/RemoteConfigs.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GARemoteConfigs.h"
#include "game/managers/StatsManager.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>
#include <limits>

namespace game {

void RewardUIController::SetRewardPanel(engine::GameObject* panel, engine::Text* rewardText,
                                        engine::Button* watchButton, engine::Button* closeButton,
                                        engine::Button* closeButton2) {
    _rewardPanel = panel;
    _rewardText = rewardText;
    _watchAddButton = watchButton;
    _closeButton = closeButton;
    _closeButton_2 = closeButton2;
}

void RewardUIController::SetEnterToRewardPanel(engine::GameObject* offer, engine::Button* offerButton,
                                               engine::Text* amountText, engine::Image* slider,
                                               engine::Transform* animationRect) {
    _enterToRewardPanel = offer;
    _enterToRewardButton = offerButton;
    _enterRewardText = amountText;
    _sliderImage = slider;
    _animationRect = animationRect;
}

// ActiveSelf tells only the object's own flag, so the canvas, which can be disabled separately, is
// asked as well.
bool RewardUIController::IsOfferShown() const {
    return _canvas != nullptr && _canvas->IsEnabled() && _enterToRewardPanel != nullptr &&
           _enterToRewardPanel->ActiveSelf();
}

bool RewardUIController::IsPanelShown() const {
    return _canvas != nullptr && _canvas->IsEnabled() && _rewardPanel != nullptr && _rewardPanel->ActiveSelf();
}

void RewardUIController::Awake() {
    _rewardCount = 0;
    for (engine::Button* close : {_closeButton, _closeButton_2}) {
        if (close != nullptr) close->onClick.Add(this, &RewardUIController::ClosePanel);
    }
    if (_watchAddButton != nullptr) _watchAddButton->onClick.Add(this, &RewardUIController::OnWatchAdButtonClick);
    if (_enterToRewardButton != nullptr) _enterToRewardButton->onClick.Add(this, &RewardUIController::ActivatePanel);
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->RewardCompletedAction.Add(this, &RewardUIController::OnWatchAdsCallback);
        ads->RewardNotReadyAction.Add(this, &RewardUIController::OnRewardNotReady);
        ads->AdsStartedAction.Add(this, &RewardUIController::OnRewardStarted);
    }
    if (_remoteConfigs != nullptr) _remoteConfigs->RemoteConfigsLoaded.Add(this, &RewardUIController::OnConfigsLoaded);
}

void RewardUIController::OnEnable() {
    // Routines end with the component, so the offer cycle and the pulse start with it.
    StartOfferCycle();
    StartCoroutine(PulseCor());
}

void RewardUIController::OnDestroy() {
    for (engine::Button* close : {_closeButton, _closeButton_2}) {
        if (close != nullptr) close->onClick.Remove(this, &RewardUIController::ClosePanel);
    }
    if (_watchAddButton != nullptr) _watchAddButton->onClick.Remove(this, &RewardUIController::OnWatchAdButtonClick);
    if (_enterToRewardButton != nullptr)
        _enterToRewardButton->onClick.Remove(this, &RewardUIController::ActivatePanel);
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->RewardCompletedAction.Remove(this, &RewardUIController::OnWatchAdsCallback);
        ads->RewardNotReadyAction.Remove(this, &RewardUIController::OnRewardNotReady);
        ads->AdsStartedAction.Remove(this, &RewardUIController::OnRewardStarted);
    }
    if (_remoteConfigs != nullptr)
        _remoteConfigs->RemoteConfigsLoaded.Remove(this, &RewardUIController::OnConfigsLoaded);
}

// _activeCor is empty before the first start and after ActivatePanel, hence the test. A stopped
// cycle never reaches its own hiding steps, which is why ClosePanel and ActivatePanel hide the
// offer themselves.
void RewardUIController::StartOfferCycle() {
    // At most one offer cycle runs.
    if (_activeCor) StopCoroutine(_activeCor);
    _activeCor = StartCoroutine(RewardShowCor());
}

void RewardUIController::OnConfigsLoaded(const RemoteConfigs& configs) {
    // A cycle already waiting keeps the wait it started with.
    _delayTimeInSec = static_cast<float>(configs.RewardDelayTime);
    _showDelayTimeInSec = static_cast<float>(configs.RewardTime);
    // The wait objects carry their own length, so they are rebuilt with the new numbers. The show
    // time is also kept as a plain number for the countdown bar's tween.
    _delay = engine::WaitForSeconds(_delayTimeInSec);
    _showDelay = engine::WaitForSeconds(_showDelayTimeInSec);
    // Opens the gate that RewardShowCor checks each frame.
    _canShowAds = true;
}

// One round waits, prices the offer, shows it and hides it again. With a delay of 30 seconds and a
// show time of 10, an offer appears at 30, goes at 40, and the next one comes at about 70.
engine::Routine RewardUIController::RewardShowCor() {
    while (IsActiveAndEnabled()) {
        if (!_canShowAds) {
            // Without this wait the loop would spin inside a single frame and never let the
            // timings arrive.
            co_await engine::NextFrame{};
            continue;
        }
        co_await _delay;
        const PlayerStatsData* record = StatsManager::Instance() != nullptr ? &StatsManager::Instance()->GetStatsData()
                                                                            : nullptr;
        // Read after the delay, so upgrades bought while waiting count towards the bonus; one
        // bought while the offer is up does not change it.
        _rewardCount = record == nullptr ? 0
                                         : UpgradesCalculator::GetRewardValue(
                                               record->ModifierLevel(ModifiersEnum::Catching_Speed),
                                               record->ModifierLevel(ModifiersEnum::Catching_Rods));
        if (_enterRewardText != nullptr) _enterRewardText->text = CurrencyConverter::CurrencyConvert(_rewardCount);
        if (_enterToRewardPanel != nullptr) _enterToRewardPanel->SetActive(true);
        if (_sliderImage != nullptr) {
            // The last countdown left the bar empty, so it is refilled first. The tween lasts as
            // long as _showDelay, so the bar runs out as the offer goes.
            _sliderImage->SetFillAmount(1.0f);
            engine::WidgetTweens::Fill(*_sliderImage, 0.0f, _showDelayTimeInSec);
        }
        if (_canvas != nullptr) _canvas->SetEnabled(true);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayAdsRewardSound();
        co_await _showDelay;
        if (_enterToRewardPanel != nullptr) _enterToRewardPanel->SetActive(false);
        if (_canvas != nullptr) _canvas->SetEnabled(false);
        co_await engine::NextFrame{};
    }
}

// Looks every 2 seconds whether the offer is up, on a timer of its own, so the first pulse can
// come up to 2 seconds after the offer appears. A pulse lasts half a second and is over before the
// next look.
engine::Routine RewardUIController::PulseCor() {
    while (IsActiveAndEnabled()) {
        if (_animationRect != nullptr && _enterToRewardPanel != nullptr && _enterToRewardPanel->ActiveSelf())
            engine::TweenSystem::Of(scene()).PunchScale(*_animationRect, engine::Vector3(0.1f), 0.5f, 3, 1.0f);
        co_await _animationDelay;
    }
}

// The cycle is stopped first, or its timeout would disable the canvas under the open panel. The
// canvas itself stays enabled from the offer, as the panel needs it too.
void RewardUIController::ActivatePanel() {
    if (_activeCor) StopCoroutine(_activeCor);
    _activeCor = {};
    if (_rewardText != nullptr) _rewardText->text = CurrencyConverter::CurrencyConvert(_rewardCount);
    if (_enterToRewardPanel != nullptr) _enterToRewardPanel->SetActive(false);
    if (_rewardPanel != nullptr) _rewardPanel->SetActive(true);
}

// Only requests the advert. The outcome comes back through the events subscribed in Awake:
// OnWatchAdsCallback pays, OnRewardNotReady closes the panel.
void RewardUIController::OnWatchAdButtonClick() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowReward();
}

// The limit is applied in 64 bits before the cast: a reward of 3,000,000,000 is paid as
// 2,147,483,647. Closing comes last and starts the wait for the next offer.
void RewardUIController::OnWatchAdsCallback() {
    // The bonus is credited (and saved) before the panel reacts. An amount past 32 bits is paid as
    // the most 32 bits hold, never as a negative one that would take Soft away.
    const int32_t amount = static_cast<int32_t>(
        std::min<uint64_t>(_rewardCount, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
    if (StatsManager* stats = StatsManager::Instance()) stats->AddCurrency({{CurrencyEnum::Soft, amount}});
    RewardPaidAction.Invoke(amount);
    ClosePanel();
}

// The common way out, whichever of offer and panel is showing. The next offer is a full delay
// away.
void RewardUIController::ClosePanel() {
    if (_canvas != nullptr) _canvas->SetEnabled(false);
    if (_enterToRewardPanel != nullptr) _enterToRewardPanel->SetActive(false);
    if (_rewardPanel != nullptr) _rewardPanel->SetActive(false);
    StartOfferCycle();
}

void RewardUIController::OnRewardNotReady() { ClosePanel(); }

// Only starts the wait over; unlike ClosePanel it leaves the panel and canvas as they are.
void RewardUIController::OnRewardStarted() { StartOfferCycle(); }

} // namespace game
