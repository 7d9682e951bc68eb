#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/world/World.h"

#include <cstdint>
#include <vector>

namespace game {

/// Counts what happens in a played world, from the game's own events: catches, deliveries at the
/// station, bites and deaths. Attach before the scene starts.
class PlayTally : public engine::Component {
public:
    void SetWorld(const World* world) { _world = world; }

    int64_t Catches() const { return _catches; }
    int64_t Deliveries() const { return _deliveries; }
    int64_t Bites() const { return _bites; }
    int64_t Deaths() const { return _deaths; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnFishCaught(BaseFishModel& fish);
    void OnDelivered() { ++_deliveries; }
    void OnBitten() { ++_bites; }
    void OnDied() { ++_deaths; }

    const World* _world = nullptr;
    int64_t _catches = 0;
    int64_t _deliveries = 0;
    int64_t _bites = 0;
    int64_t _deaths = 0;
};

} // namespace game
