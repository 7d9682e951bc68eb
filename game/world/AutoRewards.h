#pragma once

#include "game/world/ButtonFinger.h"
#include "game/world/World.h"

#include <cstdint>

namespace engine {
class Button;
}

namespace game {

/// How the autoplayer meets the rewards on screen, through taps as a player would: it takes the
/// rewarded-advert offer whenever it shows (the offer, then the watch button), watches every advert
/// to its end, and closes the adverts-not-ready banner.
class AutoRewards {
public:
    void SetWorld(const World* world) { _world = world; }

    /// True while an advert covers the game: nothing else is pressed meanwhile.
    bool IsWatching() const;
    /// True while the offer, its panel or the banner waits for a tap.
    bool IsBusy() const;
    /// Taps for this frame (at most one); call once a frame, after the frame's updates.
    void Update();

private:
    /// The button the screens ask to be tapped now, or null.
    const engine::Button* NextTap() const;

    const World* _world = nullptr;
    ButtonFinger _finger;
    const engine::Button* _lastTap = nullptr;
    int32_t _framesTapping = 0; ///< frames spent tapping _lastTap without the screen changing
};

} // namespace game
