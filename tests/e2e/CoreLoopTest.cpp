#include "tests/e2e/WorldFixture.h"

#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/ui/Text.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/LevelWallController.h"
#include "game/managers/FishManager.h"

#include "game/controllers/SubmarineController.h"
#include "game/enums/CurrencyEnum.h"
#include "game/models/GeneralFishData.h"

namespace {

using game::CurrencyEnum;
using game::FishStatus;
using teste2e::WorldFixture;

class CoreLoop : public WorldFixture {
protected:
    // The first catch once the submarine sits on a group of `kind`: the fish, the frames of its
    // start and end, and the experience balance before and after.
    struct Catch {
        game::BaseFishModel* fish = nullptr;
        int64_t startFrame = -1;
        int64_t endFrame = -1;
        uint64_t expAtEnd = 0;
    };

    // Sits next to a free fish of one of `kinds` until the first fish whose catch starts is caught
    // (its end frame stays -1 when that does not happen in time).
    Catch CatchOne(const std::vector<std::string>& kinds, float seconds = 20.0f) {
        Catch caught;
        std::vector<engine::EventToken> tokens;
        for (game::BaseFishModel* fish : world.fish) {
            tokens.push_back(fish->CatchingStart.Add([this, &caught](game::BaseFishModel& started) {
                if (caught.fish == nullptr) {
                    caught.fish = &started;
                    caught.startFrame = scene.time.frameCount;
                }
            }));
        }
        std::vector<game::BaseFishModel*> candidates;
        for (const std::string& kind : kinds) {
            for (game::BaseFishModel* fish : FishOf(kind))
                candidates.push_back(fish);
        }
        const bool ended = PlayUntil(
            [&] {
                if (caught.fish == nullptr) {
                    const auto free =
                        std::find_if(candidates.begin(), candidates.end(), [](const game::BaseFishModel* fish) {
                            return fish->FishStatus() == FishStatus::Free;
                        });
                    // Beside the fish, not on it: a fleeing fish needs a direction away.
                    if (free != candidates.end())
                        Teleport((*free)->transform().Position() + engine::Vector3(2.0f, 0.0f, 0.0f));
                }
                if (caught.fish != nullptr && caught.endFrame < 0 && caught.fish->FishStatus() == FishStatus::Catched) {
                    caught.endFrame = scene.time.frameCount;
                    caught.expAtEnd = Balance(CurrencyEnum::Exp);
                }
                return caught.endFrame >= 0;
            },
            seconds);
        if (!ended) caught.endFrame = -1;
        for (size_t i = 0; i < tokens.size(); ++i)
            world.fish[i]->CatchingStart.Remove(tokens[i]);
        return caught;
    }

    // A place with no fish group within reach of the catching range.
    void MoveToQuietWater() { Teleport({20.0f, 0.0f, -20.0f}); }
};

TEST_F(CoreLoop, AFishInRangeIsDrainedFrameByFrameAndItsExperienceCreditedAtTheCatch) {
    const uint64_t expBefore = Balance(CurrencyEnum::Exp);
    const Catch caught = CatchOne({"dory"});
    ASSERT_GE(caught.endFrame, 0);

    // The drain takes catching speed / 48.15 health per rendered frame, first at the end of the
    // frame the catch started in, so the last drain comes that many frames, less one, later.
    float health = caught.fish->FishData()->Health;
    int64_t drains = 0;
    while (health > 0.0f) {
        health += world.fisher->CurrentFishingSpeed() / -48.149998f;
        ++drains;
    }
    EXPECT_EQ(caught.endFrame - caught.startFrame, drains - 1);
    EXPECT_EQ(caught.expAtEnd, expBefore + static_cast<uint64_t>(caught.fish->FishData()->Exp));
    EXPECT_EQ(world.cargo->GetCurrentCargo(), caught.fish->FishData()->Weight);
}

TEST_F(CoreLoop, CaughtFishAreHiddenThenRespawnFreeInTheirArea) {
    const Catch caught = CatchOne({"dory"});
    ASSERT_GE(caught.endFrame, 0);
    EXPECT_TRUE(PlayUntil([&] { return caught.fish->FishStatus() == FishStatus::WaitForSpawn; }, 3.0f));
    const float maxDelay = caught.fish->FishData()->SpawnDelayMax;
    MoveToQuietWater();
    EXPECT_TRUE(PlayUntil([&] { return caught.fish->FishStatus() == FishStatus::Free; }, maxDelay + 1.0f));
    const engine::Vector3 centre = caught.fish->transform().Parent()->Position();
    const engine::Vector3 offset = caught.fish->transform().Position() - centre;
    const float radius = caught.fish->FishData()->AreaRadius;
    EXPECT_LE(std::abs(offset.x), radius + 0.01f);
    EXPECT_LE(std::abs(offset.z), radius + 0.01f);
}

TEST_F(CoreLoop, AnEscapingFishFleesFromTheSubmarineWhileHeld) {
    game::BaseFishModel* tuna = FishOf("tuna").front();
    const auto gap = [&] {
        const engine::Vector3 offset = tuna->transform().Position() - Submarine().Position();
        return glm::length(engine::Vector2(offset.x, offset.z));
    };
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (tuna->FishStatus() == FishStatus::Catching) return true;
            Teleport(tuna->transform().Position() + engine::Vector3(2.0f, 0.0f, 0.0f));
            return false;
        },
        20.0f));
    const float held = gap();
    Play(0.25f);
    EXPECT_GT(gap(), held + 0.1f);
}

TEST_F(CoreLoop, TheHoldFillsAndReportsFull) {
    int fullReports = 0;
    world.cargo->CargoFullAction.Add([&fullReports] { ++fullReports; });
    // A catch that no longer fits is released; the loop goes on until the hold says it is full.
    for (int attempt = 0; attempt < 40 && fullReports == 0; ++attempt)
        CatchOne({"dory", "clownfish"});
    ASSERT_GT(fullReports, 0);
    EXPECT_GT(world.cargo->GetCurrentCargo(), 0);
    EXPECT_LE(world.cargo->GetCurrentCargo(), world.cargo->MaxCapacity());
    EXPECT_EQ(world.cargoText->text == "Full cargo", world.cargo->GetCurrentCargo() == world.cargo->MaxCapacity());
}

TEST_F(CoreLoop, AVisitToTheStationHealsAndCreditsTheHold) {
    ASSERT_GE(CatchOne({"clownfish"}).endFrame, 0);
    MoveToQuietWater();
    ASSERT_TRUE(PlayUntil([&] { return world.fisher->ActiveClaws().empty(); }, 3.0f));
    world.health->TakeDamage(5);
    const float hurt = world.health->CurrentHp();
    ASSERT_LT(hurt, static_cast<float>(world.health->MaxHp()));
    uint64_t softInHold = 0;
    for (const game::FishCurrencyData& reward : world.cargo->GetCurrentCurrency()) {
        if (reward.CurrencyType == CurrencyEnum::Soft) softInHold += static_cast<uint64_t>(reward.Value);
    }
    ASSERT_GT(softInHold, 0u);
    const uint64_t softBefore = Balance(CurrencyEnum::Soft);

    // Steered home by the joystick, as a player would.
    ASSERT_TRUE(DriveTo(world.stationPosition, 1.0f, 60.0f));
    EXPECT_EQ(world.cargo->GetCurrentCargo(), 0);
    EXPECT_EQ(Balance(CurrencyEnum::Soft), softBefore + softInHold);
    EXPECT_EQ(world.health->CurrentHp(), static_cast<float>(world.health->MaxHp()));
}

TEST_F(CoreLoop, AttackingFishBiteAndDeathEmptiesTheHoldAndPutsTheSubmarineBack) {
    ASSERT_GE(CatchOne({"dory"}).endFrame, 0);
    MoveToQuietWater();
    ASSERT_TRUE(PlayUntil([&] { return world.fisher->ActiveClaws().empty(); }, 3.0f));
    ASSERT_GT(world.cargo->GetCurrentCargo(), 0);

    int bites = 0;
    int deaths = 0;
    world.health->PlayerTakeDamage.Add([&bites] { ++bites; });
    engine::Vector3 diedAt(0.0f);
    world.health->PlayerDieAction.Add([&] {
        ++deaths;
        diedAt = Submarine().Position();
    });
    const float heightBefore = Submarine().Position().y;
    const std::vector<game::BaseFishModel*> sharks = FishOf("shark");
    size_t next = 0;
    ASSERT_TRUE(PlayUntil(
        [&] {
            // Park among the sharks, moving on to the next one now and then.
            if (scene.time.frameCount % 120 == 0) Teleport(sharks[next++ % sharks.size()]->transform().Position());
            return deaths > 0;
        },
        180.0f));
    EXPECT_GE(bites, 2);
    EXPECT_EQ(world.cargo->GetCurrentCargo(), 0);
    EXPECT_EQ(world.health->CurrentHp(), static_cast<float>(world.health->MaxHp()));
    EXPECT_FLOAT_EQ(Submarine().Position().x, world.stationPosition.x);
    EXPECT_FLOAT_EQ(Submarine().Position().z, world.stationPosition.z);
    EXPECT_NEAR(Submarine().Position().y, heightBefore, 0.5f);
}

TEST_F(CoreLoop, AWallBlocksUntilItsLevelThenOpensOnCameraAndLetsTheSubmarineThrough) {
    const game::LevelWallController* wall = world.walls.front();
    ASSERT_GT(wall->OpenLevel(), 0);
    const game::FishManager* group = GroupBehind(*wall);
    ASSERT_NE(group, nullptr) << "the first wall closes off fish";
    const engine::Vector3 behind = group->transform().Position();
    EXPECT_FALSE(DriveTo(behind, 2.0f, 15.0f));
    // Across the wall's thin side, the submarine is where the station is, not where the fish are.
    const engine::Bounds box = wall->gameObject().GetComponentInChildren<engine::BoxCollider>()->WorldBounds();
    const int across = box.max.x - box.min.x < box.max.z - box.min.z ? 0 : 2;
    const float middle = (box.min[across] + box.max[across]) * 0.5f;
    EXPECT_LT((Submarine().Position()[across] - middle) * (behind[across] - middle), 0.0f)
        << "the submarine stayed on the station's side";
    // Boats' paths are cut by the same wall.
    const auto pathStatus = [&] {
        engine::NavMeshPath path;
        return engine::NavMeshSystem::Of(scene).CalculatePath(world.stationPosition,
                                                              {behind.x, world.stationPosition.y, behind.z}, path);
    };
    EXPECT_EQ(pathStatus(), engine::NavMeshPathStatus::PathPartial);

    // Level-ups, the last of which reaches the wall's level.
    while (world.stats->GetStatsData().AccountLevel() < wall->OpenLevel())
        world.stats->AddExp(world.stats->GetStatsData().MaxExp());
    Play(0.2f);
    EXPECT_TRUE(world.cameraSwitch->IsWallOpening());
    EXPECT_EQ(engine::CameraSystem::Of(scene).ShownCamera()->gameObject().name,
              "Wall camera " + std::to_string(wall->OpenLevel()));
    EXPECT_TRUE(PlayUntil([&] { return wall->IsOpened() && !world.cameraSwitch->IsWallOpening(); }, 5.0f));
    Play(0.1f);
    EXPECT_EQ(pathStatus(), engine::NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(DriveTo(behind, 2.0f, 15.0f));
}

} // namespace
