#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <deque>

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace game {

/// The two notices at the top of the screen: Hard-currency rewards, credited as their sliding
/// "x{0}" notice starts (rewards that come while one plays wait in a queue and are merged into the
/// next), and the banner that says an advert was asked for and none was ready.
class TopWarningsUIController : public engine::Component {
public:
    /// The reward notice, its opacity and its amount text.
    void SetWarning(engine::RectTransform* notice, engine::CanvasGroup* opacity, engine::Text* countText);
    /// The adverts-not-ready banner, its opacity and the button that closes it.
    void SetAdsNotReady(engine::RectTransform* banner, engine::CanvasGroup* opacity, engine::Button* closeButton);

    /// Queues `count` rewards of `price` Hard each; the notice shows them when it is free.
    void AddToQueue(int32_t count, int32_t price);

    bool IsInAnimation() const { return _isInAnimation; }
    engine::Button* CloseAdsButton() const { return _closeAdsButton; }
    bool IsInAdsAnimation() const { return _isInAdsAnimation; }
    /// Rewards waiting for a notice.
    size_t Queued() const { return _rewardsQueue.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AnimateCor();
    void Animate(int32_t price);
    void OnAdsNotReady();
    void OnCloseAdsClick();

    engine::RectTransform* _warningGO = nullptr;
    engine::CanvasGroup* _warningImage = nullptr;
    engine::Text* _countText = nullptr;
    engine::RectTransform* _adsNotReadyGO = nullptr;
    engine::CanvasGroup* _adsOpacityGroup = nullptr;
    engine::Button* _closeAdsButton = nullptr;
    float _startPosX = 0.0f;
    float _startPosY = 0.0f;
    bool _isInAnimation = false;
    bool _isInAdsAnimation = false;
    engine::WaitForSeconds _delay{1.0f};
    std::deque<int32_t> _rewardsQueue;
    engine::Coroutine _activeCor;
};

} // namespace game
