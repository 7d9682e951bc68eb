#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/physics/BoxCollider.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/LevelWallController.h"
#include "game/managers/FishManager.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/enums/CurrencyEnum.h"
#include "game/managers/StatsManager.h"
#include "game/models/BaseFishModel.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"
#include "game/world/HeadlessWorld.h"
#include "game/world/ButtonFinger.h"
#include "game/world/JoystickFinger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace teste2e {

/// The shipped content; empty, with `error` set, when it cannot be read (a fixture's SetUp then
/// fails on the error).
inline game::GameContent ShippedContent(std::string& error) {
    std::optional<game::GameContent> loaded = game::LoadGameContent(game::ContentDirectory(), error);
    return loaded ? std::move(*loaded) : game::GameContent{};
}

/// The shipped world, built headless on an empty in-memory store and started; a finger on the
/// joystick steers it, frames are 1/60 s.
class WorldFixture : public testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    /// A place of the shipped sea's home waters away from every fish group: nothing is caught there.
    const engine::Vector3 QuietWater{28.0f, 0.0f, -28.0f};

    /// The world with local services as `outside` says (by default: as on a first run, online).
    explicit WorldFixture(game::HeadlessServices outside = {})
        : _shipped(ShippedContent(_loadError), 1, std::move(outside)) {}

    void SetUp() override {
        ASSERT_TRUE(_loadError.empty()) << _loadError;
        scene.Start();
        scene.Tick(Frame);
    }

    /// Holds the stick at `deflection` (length up to 1), or lets go for a zero deflection; the
    /// joystick sees it from the next frame.
    void Steer(engine::Vector2 deflection) { _finger.Move(*world.joystick, deflection); }

    /// Plays frames until `done` holds or `seconds` have passed; true when `done` held.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            if (done()) return true;
            scene.Tick(Frame);
        }
        return done();
    }

    /// Taps the centre of `button` as a finger would and plays the frame that delivers the tap;
    /// false when the tap pressed nothing there (the button covered, hidden or not interactable).
    bool Tap(const engine::Button& button) {
        int clicks = 0;
        const engine::EventToken counter = const_cast<engine::Button&>(button).onClick.Add([&clicks] { ++clicks; });
        _buttonFinger.Tap(button);
        scene.Tick(Frame);
        const_cast<engine::Button&>(button).onClick.Remove(counter);
        return clicks == 1;
    }

    void Play(float seconds) {
        PlayUntil([] { return false; }, seconds);
    }

    /// Steers toward `target` every frame until the submarine is within `distance` of it.
    bool DriveTo(engine::Vector3 target, float distance, float seconds) {
        const bool arrived = PlayUntil(
            [&] {
                const engine::Vector3 here = Submarine().Position();
                const engine::Vector2 offset(target.x - here.x, target.z - here.z);
                if (glm::length(offset) <= distance) return true;
                Steer(glm::normalize(offset));
                return false;
            },
            seconds);
        Steer(engine::Vector2(0.0f));
        return arrived;
    }

    /// Puts the submarine at the horizontal place of `point`, at its own height, at rest.
    void Teleport(engine::Vector3 point) {
        engine::Vector3 place = Submarine().Position();
        place.x = point.x;
        place.z = point.z;
        Submarine().SetPosition(place);
    }

    engine::Transform& Submarine() { return world.submarine->transform(); }

    std::vector<game::BaseFishModel*> FishOf(const std::string& kindId) const {
        std::vector<game::BaseFishModel*> found;
        const game::FishKindContent* kind = content.FindFishKind(kindId);
        for (game::BaseFishModel* fish : world.fish) {
            if (fish->FishData() == kind->data.get()) found.push_back(fish);
        }
        return found;
    }

    uint64_t Balance(game::CurrencyEnum kind) const { return world.stats->GetStatsData().CurrencyAmount(kind); }

    /// Raises the account level to `level` as experience would, one level at a time, and plays
    /// until the walls it opens have sunk.
    void ReachAccountLevel(int32_t level) {
        while (world.stats->GetStatsData().AccountLevel() < level) world.stats->AddExp(world.stats->GetStatsData().MaxExp());
        Play(3.0f);
    }

    /// The first fish manager whose group lies behind the closed wall `wall` as seen from the station.
    game::FishManager* GroupBehind(const game::LevelWallController& wall) const {
        const engine::Bounds box = wall.gameObject().GetComponentInChildren<engine::BoxCollider>()->WorldBounds();
        for (game::FishManager* group : world.fishManagers) {
            const engine::Vector3 at = group->transform().Position();
            // The wall's box lies between the station and the group, on one axis or the other.
            const bool acrossX = (box.min.x > std::min(at.x, world.stationPosition.x) &&
                                  box.max.x < std::max(at.x, world.stationPosition.x)) &&
                                 at.z >= box.min.z && at.z <= box.max.z;
            const bool acrossZ = (box.min.z > std::min(at.z, world.stationPosition.z) &&
                                  box.max.z < std::max(at.z, world.stationPosition.z)) &&
                                 at.x >= box.min.x && at.x <= box.max.x;
            if (acrossX || acrossZ) return group;
        }
        return nullptr;
    }

private:
    std::string _loadError;
    game::HeadlessWorld _shipped;
    game::JoystickFinger _finger;
    game::ButtonFinger _buttonFinger;

protected:
    game::GameContent& content = _shipped.content;
    engine::Scene& scene = _shipped.scene;
    game::World& world = _shipped.world;
    engine::LocalServices& services = _shipped.services;
    engine::PreferenceStore& store = _shipped.store;
};

} // namespace teste2e
