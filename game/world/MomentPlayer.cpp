/*
 * Steps the scene frame by frame up to a named moment and reports whether it came. A catch is
 * looked for in the world's state, a delivery or a full hold is heard through a cargo event, and a
 * death is brought about here.
 */
#include "game/world/MomentPlayer.h"

#include "engine/core/Scene.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Plays until `came()` or `seconds` have passed, then `after` seconds more.
bool PlayUntil(engine::Scene& scene, const std::function<bool()>& came, double seconds, double after) {
    // Rounding matters because the float Frame is slightly above 1/60: 0.3 / Frame is just under
    // 18, and plain truncation would lose a frame.
    const auto frames = static_cast<int64_t>(std::llround(seconds / Frame));
    // Tested before the first tick, so a condition that already holds succeeds even with `seconds`
    // at 0.
    bool reached = came();
    for (int64_t frame = 0; frame < frames && !reached; ++frame) {
        scene.Tick(Frame);
        reached = came();
    }
    if (!reached) return false;
    for (int64_t frame = 0; frame < static_cast<int64_t>(std::llround(after / Frame)); ++frame) scene.Tick(Frame);
    return true;
}

} // namespace

const std::vector<std::string>& MomentNames() {
    static const std::vector<std::string> names{"catch", "delivery", "full", "death"};
    return names;
}

bool PlayUntilMoment(engine::Scene& scene, const World& world, std::string_view moment, double seconds) {
    if (moment == "catch") {
        return PlayUntil(scene, [&] { return world.fisher != nullptr && !world.fisher->ActiveClaws().empty(); }, seconds, 0.3);
    }
    if (moment == "delivery" || moment == "full") {
        if (world.cargo == nullptr) return false;
        bool came = false;
        engine::Event<>& event = moment == "delivery" ? world.cargo->SelfDeliveredAction : world.cargo->CargoFullAction;
        const engine::EventToken token = event.Add([&came] { came = true; });
        const bool reached = PlayUntil(scene, [&came] { return came; }, seconds, moment == "delivery" ? 0.7 : 0.3);
        // The handler refers to the local `came`, so it must be removed before this function
        // returns.
        event.Remove(token);
        return reached;
    }
    if (moment == "death") {
        if (world.health == nullptr) return false;
        // Far more than full health: a maximum of 5 gives 5000 damage, and a maximum of 0 still
        // gives 1000.
        world.health->TakeDamage(std::max(world.health->MaxHp(), 1) * 1000);
        // The condition holds at once, so only the 15 frames of the 0.25 s after it are played.
        return PlayUntil(scene, [] { return true; }, 0.0, 0.25);
    }
    return false;
}

} // namespace game
