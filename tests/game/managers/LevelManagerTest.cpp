/*
 * Checks that walls open according to the account level and that a death resets the submarine.
 * LevelRig wires a player, walls, cameras and analytics to one level manager before the scene
 * starts. In the wall tests, a stored level or added experience leads to opened walls and, after a
 * level-up, to the wall camera. In the death test, damage runs through health, the hold and the
 * position, and a journal records the order in which listeners hear of it.
 */
#include "game/managers/LevelManager.h"

#include "engine/physics/Rigidbody.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/ui/Canvas.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/LevelWallController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/controllers/SubmarineController.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingAnalyticsSink.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;

// An exact binary fraction: four ticks make precisely the 0.5 s a wall takes to sink.
constexpr float Dt = 0.125f;

/// The submarine with its hold, health and movement, a base station, a camera switch and walls,
/// watched by the level manager.
struct LevelRig : gametest::ProgressFixture {
    engine::GameObject& base = scene.CreateGameObject("base station");
    engine::GameObject& model = scene.CreateGameObject("model", &player.transform());
    engine::Rigidbody& body = player.AddComponent<engine::Rigidbody>();
    game::SubmarineController& submarine = player.AddComponent<game::SubmarineController>();
    game::CargoController& cargo = player.AddComponent<game::CargoController>();
    game::PlayerHealthController& health = player.AddComponent<game::PlayerHealthController>();
    engine::GameObject& idle = scene.CreateGameObject("idle camera");
    engine::GameObject& wallCamera = scene.CreateGameObject("wall camera");
    game::CameraSwitchController& cameras =
        scene.CreateGameObject("camera switch").AddComponent<game::CameraSwitchController>();
    game::LevelManager& levels = scene.CreateGameObject("level manager").AddComponent<game::LevelManager>();
    // moving[i] is the sinking part of walls[i]; both follow the order of the constructor's list.
    std::deque<engine::GameObject*> moving;
    std::vector<game::LevelWallController*> walls;
    testsupport::RecordingAnalyticsSink analytics;
    // Holds the address of the sink, so the sink has to be declared first.
    engine::LocalAnalytics services{&analytics, nullptr};
    game::AnalyticsManager& analyticsManager =
        scene.CreateGameObject("analytics").AddComponent<game::AnalyticsManager>();

    // Builds one wall for each level given; an empty list gives a scene without walls. Whatever a
    // test puts in the store must be there before scene.Start().
    explicit LevelRig(std::vector<int32_t> openLevels) {
        base.transform().SetPosition({10.0f, -3.0f, -20.0f});
        submarine.SetRb(&body);
        submarine.SetChildTransform(&model.transform());
        submarine.SetBaseTransform(&base.transform());
        // Starts switched off, so finding it active later shows that the camera switch turned it
        // on.
        wallCamera.SetActive(false);
        cameras.SetCameraIdle(&idle);
        // All five slots share one camera, so a test can look at a single object whichever slot a
        // wall picks.
        cameras.SetCameraWalls({&wallCamera, &wallCamera, &wallCamera, &wallCamera, &wallCamera});
        for (int32_t level : openLevels) {
            engine::GameObject& root = scene.CreateGameObject("wall " + std::to_string(level));
            engine::GameObject& part = scene.CreateGameObject("moving", &root.transform());
            // The part starts at height 8 and sinks by 8, so an opened wall ends at y 0 and a
            // closed one stays at 8.
            part.transform().SetPosition({0.0f, 8.0f, 0.0f});
            moving.push_back(&part);
            auto& wall = root.AddComponent<game::LevelWallController>();
            wall.SetMovingWallTransform(&part.transform());
            wall.SetWallLimitPanel(&scene.CreateGameObject("panel", &root.transform()).AddComponent<engine::Canvas>());
            wall.SetWallCollider(&scene.CreateGameObject("collider", &root.transform()));
            wall.SetCameraSwitch(&cameras);
            wall.SetOpenLevel(level);
            wall.SetMoveDownValue(8.0f);
            wall.SetMoveDownDuration(0.5f);
            walls.push_back(&wall);
        }
        levels.SetPlayerTransform(&player.transform());
        levels.SetHealthController(&health);
        levels.SetSubmarine(&submarine);
        levels.SetCargoController(&cargo);
        levels.SetWalls(walls);
        // One object fills all three service roles, and its records end up in the same sink.
        analyticsManager.SetServices(&services, &services, &services);
    }

    // Keeps the order of the constructor's list, so the result can be compared position by
    // position.
    std::vector<bool> Opened() const {
        std::vector<bool> opened;
        for (const auto* wall : walls) opened.push_back(wall->IsOpened());
        return opened;
    }
};

TEST(LevelManager, StartPlacesTheSubmarineAndOpensAllowedWallsWithoutCameras) {
    testsupport::CapturedLog log; // level 3 is past the fixture's experience list
    LevelRig rig({0, 1, 3, 4});
    // Level 3 allows the walls for 0, 1 and 3; the one for 4 must stay closed.
    rig.store.SetInt("ACCOUNT_LEVEL_KEY", 3);
    rig.store.SetFloat("PLAYER_POS_X_KEY", 7.0f);
    rig.store.SetFloat("PLAYER_POS_Z_KEY", -9.0f);
    rig.scene.Start();

    // The store supplies x and z. The height is neither the fixture's 1.0 nor a stored value, so
    // it is set during the start.
    EXPECT_EQ(rig.player.transform().Position(), engine::Vector3(7.0f, 1.438f, -9.0f));
    EXPECT_EQ(rig.Opened(), (std::vector<bool>{true, true, true, false}));
    // The currency event that follows at start finds them open: no wall camera, no wall mode.
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    EXPECT_FALSE(rig.wallCamera.ActiveSelf());
    EXPECT_TRUE(rig.idle.ActiveSelf());

    // One tick of 0.125 s is enough for this short sink but not for the configured 0.5 s, so
    // reaching y 0 here shows that walls opened at start use the short one.
    rig.scene.Tick(Dt); // 0.1 s sink
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rig.moving[i]->transform().Position().y, 0.0f) << "wall " << i;
    EXPECT_EQ(rig.moving[3]->transform().Position().y, 8.0f);
}

TEST(LevelManager, LevelUpOpensTheNewlyAllowedWallWithItsCamera) {
    LevelRig rig({1, 2});
    rig.scene.Start();
    ASSERT_EQ(rig.Opened(), (std::vector<bool>{false, false}));

    // The fixture's first threshold is 10, so this is exactly enough for level 1, and the wall for
    // level 2 stays shut.
    rig.stats.AddExp(10); // level 0 -> 1
    EXPECT_EQ(rig.Opened(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(rig.cameras.IsWallOpening());
    EXPECT_TRUE(rig.wallCamera.ActiveSelf());
    // Three ticks come to 0.375 s, still short of 0.5 s; the fourth tick below completes the sink
    // and returns the camera.
    for (int i = 0; i < 3; ++i) rig.scene.Tick(Dt);
    EXPECT_TRUE(rig.cameras.IsWallOpening()) << "until the 0.5 s sink has ended";
    rig.scene.Tick(Dt);
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    EXPECT_FALSE(rig.wallCamera.ActiveSelf());
    EXPECT_EQ(rig.moving[0]->transform().Position().y, 0.0f);

    // Later currency changes do not open it again.
    rig.stats.AddCurrency({{CurrencyEnum::Soft, 1}});
    EXPECT_FALSE(rig.cameras.IsWallOpening());
}

TEST(LevelManager, DeathRefillsHealthEmptiesTheHoldAndSendsTheSubmarineHome) {
    testsupport::CapturedLog log;
    LevelRig rig({});
    rig.scene.Start();
    rig.stats.AddCurrency({{CurrencyEnum::Soft, 50}});
    // Stays below the first threshold of 10, so the death is checked without a level-up in
    // between.
    rig.stats.AddExp(4);
    rig.cargo.AddCargo({game::AreaObjectEnum::Tuna, 1, 5, {{CurrencyEnum::Soft, 9}}});
    // Away from the station on both axes and at another height, so each coordinate shows whether
    // it was changed.
    rig.player.transform().SetPosition({30.0f, 2.0f, 40.0f});
    rig.body.velocity = {3.0f, 0.0f, 0.0f};

    std::vector<std::string> journal;
    // The listeners join after the start, so the journal holds nothing but what the damage sets
    // off. Noting the hold's content with the health shows which of the two was reset first.
    rig.health.HPChangedAction.Add([&](float hp, int32_t max) {
        journal.push_back("hp " + std::to_string(static_cast<int>(hp)) + "/" + std::to_string(max) + ", cargo " +
                          std::to_string(rig.cargo.GetCurrentCargo()));
    });
    rig.cargo.CargoUpdatedAction.Add([&](const game::CargoMap&, int32_t) {
        journal.push_back("cargo emptied at x " +
                          std::to_string(static_cast<int>(rig.player.transform().Position().x)));
    });

    const int32_t max = rig.health.MaxHp();
    // Twice the maximum is fatal whatever health is left.
    rig.health.TakeDamage(max * 2);

    const std::string full = std::to_string(max) + "/" + std::to_string(max);
    // The order matters: health is already full while the hold still has 5, the hold is emptied
    // while the submarine is still at x 30, and the move home comes after that. No entry shows a
    // health of 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"hp " + full + ", cargo 5", "cargo emptied at x 30",
                                                 "hp " + full + ", cargo 0"}));
    EXPECT_EQ(log.Count(engine::LogType::Log, "Player_died"), 1);
    EXPECT_EQ(rig.analytics.Of("events"), std::vector<std::string>{"Player_died"});
    // The design records also carry the "initialize" entry made before the death, while the events
    // list has the death alone.
    EXPECT_EQ(rig.analytics.Of("design"), (std::vector<std::string>{"initialize", "Player_died"}));
    EXPECT_TRUE(rig.health.IsAlive());
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 50u) << "the hold's currencies are lost, the balance stays";
    EXPECT_EQ(rig.Balance(CurrencyEnum::Exp), 4u);
    // The station stands at y -3 and the submarine was at y 2; keeping 2 shows that the station's
    // height is not copied.
    EXPECT_EQ(rig.player.transform().Position(), engine::Vector3(10.0f, 2.0f, -20.0f)) << "station x and z, own height";
    EXPECT_EQ(rig.body.velocity, engine::Vector3(3.0f, 0.0f, 0.0f)) << "momentum is kept";
}

} // namespace
