/*
 * Runs two independent notices, one for Hard rewards and one for adverts that were not ready.
 * Rewards enter a queue, and a coroutine empties it into a single notice whenever none is playing,
 * crediting the sum as it does so. The tween callbacks put the notice back and clear the flag that
 * the coroutine polls. The advert banner has no queue: it opens on the ads manager's events and
 * stays until its button closes it. Widgets must be set before Awake, which records the notice's
 * resting position and subscribes to the button.
 */
#include "game/ui/TopWarningsUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTweens.h"
#include "game/managers/AdsManager.h"
#include "game/managers/StatsManager.h"

#include <algorithm>
#include <limits>

namespace game {

void TopWarningsUIController::SetWarning(engine::RectTransform* notice, engine::CanvasGroup* opacity,
                                         engine::Text* countText) {
    _warningGO = notice;
    _warningImage = opacity;
    _countText = countText;
}

void TopWarningsUIController::SetAdsNotReady(engine::RectTransform* banner, engine::CanvasGroup* opacity,
                                             engine::Button* closeButton) {
    _adsNotReadyGO = banner;
    _adsOpacityGroup = opacity;
    _closeAdsButton = closeButton;
}

void TopWarningsUIController::Awake() {
    if (_warningImage != nullptr) _warningImage->SetAlpha(1.0f);
    if (_adsOpacityGroup != nullptr) _adsOpacityGroup->SetAlpha(1.0f);
    if (_warningGO != nullptr) {
        // The resting position is read once, before any slide, because each notice ends by
        // returning here.
        _startPosX = _warningGO->AnchoredPosition().x;
        _startPosY = _warningGO->AnchoredPosition().y;
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->IntNotReadyAction.Add(this, &TopWarningsUIController::OnAdsNotReady);
        ads->RewardNotReadyAction.Add(this, &TopWarningsUIController::OnAdsNotReady);
    }
    if (_closeAdsButton != nullptr) _closeAdsButton->onClick.Add(this, &TopWarningsUIController::OnCloseAdsClick);
}

void TopWarningsUIController::OnDestroy() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->IntNotReadyAction.Remove(this, &TopWarningsUIController::OnAdsNotReady);
        ads->RewardNotReadyAction.Remove(this, &TopWarningsUIController::OnAdsNotReady);
    }
    if (_closeAdsButton != nullptr) _closeAdsButton->onClick.Remove(this, &TopWarningsUIController::OnCloseAdsClick);
}

void TopWarningsUIController::AddToQueue(int32_t count, int32_t price) {
    for (int32_t i = 0; i < count; ++i)
        _rewardsQueue.push_back(price);
    // One running coroutine serves all queued rewards, so another is started only when the handle
    // is empty.
    if (!_activeCor) _activeCor = StartCoroutine(AnimateCor());
}

engine::Routine TopWarningsUIController::AnimateCor() {
    while (true) {
        if (_rewardsQueue.empty()) {
            // Clearing the handle lets the next AddToQueue start a new coroutine. This can happen
            // while a notice is still playing; the new coroutine then waits on the animation flag.
            _activeCor = {};
            co_return;
        }
        if (!_isInAnimation) {
            // Every entry is a gift of the same amount, so this is their sum, kept within 32 bits.
            const int64_t total = static_cast<int64_t>(_rewardsQueue.size()) * _rewardsQueue.front();
            _rewardsQueue.clear();
            // The sum is formed in 64 bits and then limited: three rewards of 5 give 15, while 200
            // of 20000000 give 4000000000, which becomes 2147483647.
            Animate(static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max())));
        }
        co_await _delay;
    }
}

void TopWarningsUIController::Animate(int32_t price) {
    // The reward is credited as its notice starts.
    if (StatsManager* stats = StatsManager::Instance()) stats->AddHard(price > 0 ? static_cast<uint64_t>(price) : 0);
    if (_countText != nullptr) _countText->text = "x" + std::to_string(price);
    // The reward has been credited by now, so missing widgets cost only the notice. Leaving before
    // the flag is set also keeps the queue from waiting for an animation that never ends.
    if (_warningGO == nullptr || _warningImage == nullptr) return;
    _isInAnimation = true;
    _warningGO->gameObject().SetActive(true);
    // The fade starts from the slide's completion, so the two never overlap. The flag is cleared
    // last, after position and opacity are restored, so the next notice starts from the resting
    // state.
    engine::WidgetTweens::AnchorPosX(*_warningGO, 0.0f, 0.5f).OnComplete([this] {
        engine::WidgetTweens::Fade(*_warningImage, 0.0f, 3.0f).OnComplete([this] {
            _warningGO->gameObject().SetActive(false);
            _warningGO->SetAnchoredPosition({_startPosX, _startPosY});
            _warningImage->SetAlpha(1.0f);
            _isInAnimation = false;
        });
    });
}

void TopWarningsUIController::OnAdsNotReady() {
    // The flag means the banner is open, not just that its punch is playing, so further events
    // neither reopen it nor restart the punch.
    if (_isInAdsAnimation || _adsNotReadyGO == nullptr) return;
    _isInAdsAnimation = true;
    _adsNotReadyGO->gameObject().SetActive(true);
    engine::TweenSystem::Of(scene()).PunchScale(_adsNotReadyGO->transform(), engine::Vector3(0.1f), 0.5f, 10, 1.0f);
}

void TopWarningsUIController::OnCloseAdsClick() {
    if (!_isInAdsAnimation) return;
    _isInAdsAnimation = false;
    // No null check is needed here, as the flag is set only after the banner was found to be
    // present.
    _adsNotReadyGO->gameObject().SetActive(false);
}

} // namespace game
