#pragma once

#include <cstdint>

namespace game {

/// The advert timing values, in whole seconds, as the remote configuration delivers them.
struct RemoteConfigs {
    RemoteConfigs(int32_t rewardDelayTime, int32_t rewardTime, int32_t intStartTime, int32_t intReloadTime)
        : RewardDelayTime(rewardDelayTime), RewardTime(rewardTime), IntStartTime(intStartTime),
          IntReloadTime(intReloadTime) {}

    int32_t RewardDelayTime; ///< wait before each rewarded-advert offer
    int32_t RewardTime;      ///< how long an offer stays on screen
    int32_t IntStartTime;    ///< delay before interstitials may start
    int32_t IntReloadTime;   ///< least time between interstitials
};

} // namespace game
