/*
 * Checks how an escaping fish behaves while held, after being let go and when reeled in. Each test
 * builds the fish before Begin, because it reads its fields at set-up, and sets positions after
 * Init, which would otherwise place the fish elsewhere. Frames then drives time: an interruption
 * turns the status to Escaping, and one second later it is Free again. A CatchCounter attached
 * before the catch shows which events were raised on the way.
 */
#include "game/models/EscapeFishModel.h"

#include "game/models/SimpleFishModel.h"
#include "tests/game/models/FishFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::FishStatus;
using gametest::CatchCounter;
using gametest::FishScene;

// The area is a square around the origin, tested per axis with height ignored: for radius 2 the
// corner (2, 2) is inside although it lies 2.83 from the centre.
bool InsideArea(engine::Vector3 p, float radius) {
    return std::abs(p.x) <= radius + 1e-4f && std::abs(p.z) <= radius + 1e-4f;
}

TEST(EscapeFishModel, HeldFishFleesStraightAwayInTheHorizontalPlane) {
    FishScene f;
    // Health of 1000 keeps the fish from being caught during the ten frames, since a catching
    // speed of 1 drains only about 0.02 a frame.
    auto& fish = f.AddFish<game::EscapeFishModel>(f.Kind(gametest::FishKind(1000.0f, 0.05f)));
    f.Begin();
    fish.Init(f.Area());
    fish.transform().SetPosition({3.0f, -2.0f, 4.0f});
    f.catcher.transform().SetPosition({0.0f, 7.0f, 0.0f}); // high above: only the horizontal part counts
    fish.StartCatching(f.Catcher(), 1.0f);
    f.Frames(10, FishScene::Step);
    const engine::Vector3 p = fish.transform().Position();
    // The horizontal offset (3, 4) has length 5, giving the direction (0.6, 0.8). Ten steps of
    // 0.05 cover 0.5, so x ends at 3.3 and z at 4.4. Normalising in 3D would make the move
    // shorter.
    EXPECT_NEAR(p.x, 3.0f + 0.6f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.z, 4.0f + 0.8f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, -2.0f) << "the fish keeps its height";
    const engine::Vector3 heading = fish.GetVelocity();
    EXPECT_LT(heading.y, 0.0f) << "the heading is the 3D direction away from the catcher";
    EXPECT_EQ(fish.FishStatus(), FishStatus::Catching);
}

TEST(EscapeFishModel, LetGoItFleesForASecondThenSwimsBackIntoItsArea) {
    FishScene f;
    const float radius = 2.0f;
    auto& fish = f.AddFish<game::EscapeFishModel>(f.Kind(gametest::FishKind(1000.0f, 0.1f, radius)));
    f.Begin();
    fish.Init(f.Area());
    CatchCounter events(fish);
    f.catcher.transform().SetPosition({0.0f, -2.0f, -1.0f});
    fish.transform().SetPosition({0.0f, -2.0f, 0.0f});
    fish.StartCatching(f.Catcher(), 1.0f);
    f.Frames(1, 0.25f);
    fish.InterruptCatching();
    EXPECT_EQ(events.interrupted, 1);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Escaping);
    const float zLetGo = fish.transform().Position().z;

    f.Frames(3, 0.25f); // 0.75 s later (38 physics steps): still escaping, at full speed
    EXPECT_EQ(fish.FishStatus(), FishStatus::Escaping);
    // 0.75 s holds 37.5 physics steps; the half step left over from the earlier 0.25 s frame makes
    // it 38, a distance of 3.8.
    EXPECT_NEAR(fish.transform().Position().z - zLetGo, 0.1f * 38.0f, 1e-3f);
    f.Frames(1, 0.25f);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free) << "one second after it got away";
    EXPECT_FALSE(InsideArea(fish.transform().Position(), radius)) << "it fled out of its area";

    // Ten seconds are about 500 steps, far more than the way back needs.
    f.Frames(40, 0.25f);
    EXPECT_TRUE(InsideArea(fish.transform().Position(), radius)) << "a free fish swims back to its targets";
    EXPECT_EQ(events.ended, 0);
}

TEST(EscapeFishModel, InterruptingAFreeFishWithoutCatcherHoldsItStillForASecond) {
    FishScene f;
    auto& fish = f.AddFish<game::EscapeFishModel>(f.Kind(gametest::FishKind(1.0f, 0.1f)));
    f.Begin();
    fish.Init(f.Area());
    CatchCounter events(fish);
    fish.InterruptCatching(); // every fish leaving a catcher's range is interrupted, free or not
    EXPECT_EQ(events.interrupted, 1);
    const engine::Vector3 at = fish.transform().Position();
    f.Frames(3, 0.25f);
    // Exact equality is right here: the fish must not move at all, so no rounding can enter.
    EXPECT_EQ(fish.transform().Position(), at) << "no catcher to flee from";
    fish.StartCatching(f.Catcher(), 1.0f);
    EXPECT_EQ(events.started, 0) << "an escaping fish cannot be caught";
    f.Frames(1, 0.25f);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free);
}

TEST(EscapeFishModel, CaughtFishInterruptedIsShownAgainAndTheCatchIsNotRaisedTwice) {
    FishScene f;
    auto& fish = f.AddFish<game::EscapeFishModel>(f.Kind(gametest::FishKind(0.0f, 0.5f)));
    f.Begin();
    fish.Init(f.Area());
    CatchCounter events(fish);
    fish.transform().SetPosition({0.0f, -2.0f, 0.0f});
    f.catcher.transform().SetPosition({0.0f, -2.0f, 0.5f});
    fish.StartCatching(f.Catcher(), 1.0f);
    // The overshoot matters: from 0.5 away, a step of 10 lands 9.5 beyond the catcher, too far to
    // vanish, which leaves a caught fish that can still be interrupted.
    f.Frames(1, FishScene::Step); // reeled 10 units: far past the catcher, still Catched
    ASSERT_EQ(fish.FishStatus(), FishStatus::Catched);
    f.Frames(1, FishScene::Step);
    fish.InterruptCatching();
    EXPECT_EQ(fish.FishStatus(), FishStatus::Escaping);
    EXPECT_TRUE(FishScene::Shown(fish));
    f.Frames(10, 0.25f);
    // The count stays at the one raised by the catch itself; neither the interruption nor the
    // return to Free adds another.
    EXPECT_EQ(events.ended, 1);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free);
}

TEST(EscapeFishModel, VanishesOnlyWithinATenthOfTheCatcher) {
    // Reeling step 0.85 from 1.0 ends 0.15 from the catcher: enough for a plain fish, not for an escaping one.
    struct Case {
        const char* kind;
        bool hides;
    };
    const Case cases[] = {{"simple", true}, {"escape", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FishScene f;
        const game::FishAreaSO& kind = f.Kind(gametest::FishKind(0.0f, 0.0425f));
        // The cast gives both branches the common base type that the conditional needs to yield
        // one reference.
        game::BaseFishModel& fish = std::string(c.kind) == "simple"
                                        ? static_cast<game::BaseFishModel&>(f.AddFish<game::SimpleFishModel>(kind))
                                        : f.AddFish<game::EscapeFishModel>(kind);
        f.Begin();
        fish.Init(f.Area());
        fish.transform().SetPosition({1.0f, -2.0f, 0.0f});
        f.catcher.transform().SetPosition({0.0f, -2.0f, 0.0f});
        fish.StartCatching(f.Catcher(), 1.0f);
        f.Frames(1, FishScene::Step);
        // Hiding and waiting for a respawn go together: the plain fish does both, while the
        // escaping one stays visible at 0.15 from the catcher.
        EXPECT_EQ(fish.FishStatus() == FishStatus::WaitForSpawn, c.hides);
        EXPECT_EQ(FishScene::Shown(fish), !c.hides);
    }
}

} // namespace
