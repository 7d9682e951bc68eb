#include "game/world/AutoRewards.h"

#include "engine/core/GameObject.h"
#include "game/managers/AdsManager.h"
#include "game/ui/RewardUIController.h"
#include "game/ui/TopWarningsUIController.h"

namespace game {
namespace {

// A tap that has not taken effect within this many frames (something covers its button) is given
// up until the screens ask for another, so the autoplayer never stands still for good.
constexpr int32_t PatienceFrames = 30;

} // namespace

bool AutoRewards::IsWatching() const {
    return _world != nullptr && _world->ads != nullptr && _world->ads->IsAdvertOnScreen();
}

const engine::Button* AutoRewards::NextTap() const {
    if (_world == nullptr) return nullptr;
    const RewardUIController* offer = _world->rewardOffer;
    if (_world->topWarnings != nullptr && _world->topWarnings->IsInAdsAnimation())
        return _world->topWarnings->CloseAdsButton();
    if (offer != nullptr && offer->IsPanelShown()) return offer->WatchAdButton();
    if (offer != nullptr && offer->IsOfferShown()) return offer->EnterToRewardButton();
    return nullptr;
}

bool AutoRewards::IsBusy() const {
    const engine::Button* next = NextTap();
    return next != nullptr && !(next == _lastTap && _framesTapping > PatienceFrames);
}

void AutoRewards::Update() {
    const engine::Button* next = NextTap();
    if (next != _lastTap) {
        _lastTap = next;
        _framesTapping = 0;
    }
    if (next == nullptr) return;
    ++_framesTapping;
    _finger.Tap(*next);
}

} // namespace game
