#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {

class GARemoteConfigs;
struct RemoteConfigs;

/// The rewarded-advert offer: once the advert timings have arrived, every RewardDelay seconds a
/// small button offers a Soft bonus for RewardTime seconds, with a shrinking countdown bar; tapping
/// it opens a panel with the amount and a watch button; the bonus is paid when the advert reports
/// its reward. Any advert request starts the wait for the next offer over.
class RewardUIController : public engine::Component {
public:
    /// Raised after the bonus was credited, with the Soft paid.
    engine::Event<int32_t> RewardPaidAction;

    /// The canvas of the whole offer: shown while an offer or the panel is up.
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    void SetRemoteConfigs(GARemoteConfigs* remoteConfigs) { _remoteConfigs = remoteConfigs; }
    /// The panel with the amount and the watch button, and its two close buttons.
    void SetRewardPanel(engine::GameObject* panel, engine::Text* rewardText, engine::Button* watchButton,
                        engine::Button* closeButton, engine::Button* closeButton2);
    /// The offer button with its amount, its countdown bar and the picture that pulses.
    void SetEnterToRewardPanel(engine::GameObject* offer, engine::Button* offerButton, engine::Text* amountText,
                               engine::Image* slider, engine::Transform* animationRect);

    /// The amount of the current offer.
    uint64_t RewardCount() const { return _rewardCount; }
    bool IsOfferShown() const;
    bool IsPanelShown() const;
    engine::Button* EnterToRewardButton() const { return _enterToRewardButton; }
    engine::Button* WatchAdButton() const { return _watchAddButton; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartOfferCycle();
    engine::Routine RewardShowCor();
    engine::Routine PulseCor();
    void OnConfigsLoaded(const RemoteConfigs& configs);
    void ActivatePanel();
    void OnWatchAdButtonClick();
    void OnWatchAdsCallback();
    void ClosePanel();
    void OnRewardNotReady();
    void OnRewardStarted();

    engine::Canvas* _canvas = nullptr;
    GARemoteConfigs* _remoteConfigs = nullptr;
    engine::GameObject* _rewardPanel = nullptr;
    engine::GameObject* _enterToRewardPanel = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _closeButton_2 = nullptr;
    engine::Button* _enterToRewardButton = nullptr;
    engine::Text* _rewardText = nullptr;
    engine::Button* _watchAddButton = nullptr;
    engine::Transform* _animationRect = nullptr;
    engine::Image* _sliderImage = nullptr;
    engine::Text* _enterRewardText = nullptr;
    float _delayTimeInSec = 30.0f;
    float _showDelayTimeInSec = 10.0f;
    engine::WaitForSeconds _delay{30.0f};
    engine::WaitForSeconds _animationDelay{2.0f};
    engine::WaitForSeconds _showDelay{10.0f};
    engine::Coroutine _activeCor;
    uint64_t _rewardCount = 0;
    bool _canShowAds = false;
};

} // namespace game
