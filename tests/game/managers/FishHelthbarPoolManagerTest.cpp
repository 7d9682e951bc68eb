/*
 * Checks the pool that lends health bars to fish: bars go out in turn, a new one is made from the
 * template when the bar in turn is in use, and a bar returns when it is deactivated. The pool
 * tracks lent bars through each bar's deactivated action, so the tests compare its list of spawned
 * bars before and after. Whether a bar is in use depends on its being activated, which is left to
 * the caller.
 */
#include "game/managers/FishHelthbarPoolManager.h"

#include "engine/core/Scene.h"
#include "tests/game/ui/HealthbarFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::FishHealthbar;

struct PoolScene {
    engine::Scene scene;
    gametest::HealthbarStage stage{scene};
    engine::GameObject& fish = scene.CreateGameObject("fish");
    game::FishHelthbarPoolManager& pool;

    // The stage builds the pool before the scene starts, so the pool goes through the normal
    // start-up with its bars.
    explicit PoolScene(int prebuilt) : pool(stage.MakePool(prebuilt)) { scene.Start(); }

    // Activates the bar as a fish would; a bar that is only fetched would still count as idle on
    // its next turn.
    FishHealthbar* Handed() {
        FishHealthbar* bar = pool.GetHealthBar();
        if (bar != nullptr) bar->Activate(&fish.transform(), {});
        return bar;
    }
};

// The turn runs a, b, then a again. Since a is in use the pool makes c, and the following request
// reaches b, which is idle and goes out again.
TEST(FishHelthbarPoolManager, HandsOutRoundRobinAndGrowsWhenTheBarInTurnIsInUse) {
    PoolScene f(2);
    ASSERT_EQ(f.pool.PoolSize(), 2);
    FishHealthbar* a = f.Handed();
    FishHealthbar* b = f.Handed();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsActive());

    b->Deactivate();
    FishHealthbar* c = f.Handed();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b) << "only the bar in turn (a, in use) is checked, although b is idle";
    EXPECT_EQ(f.pool.PoolSize(), 3);
    EXPECT_EQ(c->transform().Parent(), &f.pool.transform()) << "created as a child of the pool";
    // Deactivating b took it off the list, so c follows a directly.
    EXPECT_EQ(f.pool.SpawnedHealthes(), (std::vector<FishHealthbar*>{a, c}));

    EXPECT_EQ(f.Handed(), b) << "the idle bar comes round again";
    EXPECT_EQ(f.pool.PoolSize(), 3) << "bars are reused, never destroyed";
}

TEST(FishHelthbarPoolManager, ABarDeactivatedTwiceIsReturnedOnce) {
    PoolScene f(1);
    FishHealthbar* bar = f.Handed();
    ASSERT_NE(bar, nullptr);
    int raised = 0;
    // This listener stays attached throughout, so it would count a second raise even after the
    // pool has removed its own handler.
    bar->HealthBarDeactivatedAction.Add([&](int32_t id) {
        EXPECT_EQ(id, bar->gameObject().InstanceId());
        ++raised;
    });
    bar->Deactivate();
    bar->Deactivate();
    // The other way of putting a bar away must also stay silent once the bar is inactive.
    bar->DeactivateOnCaught(5);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(f.pool.SpawnedHealthes().empty());
    EXPECT_EQ(bar->HealthBarDeactivatedAction.Count(), 1u) << "the pool removed its own handler";

    EXPECT_EQ(f.Handed(), bar);
    EXPECT_EQ(f.pool.SpawnedHealthes().size(), 1u);
}

TEST(FishHelthbarPoolManager, EmptyPoolCreatesFromTheTemplateAndBarsStartHidden) {
    PoolScene f(0);
    FishHealthbar* bar = f.pool.GetHealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject().ActiveSelf()) << "set up (hidden) before it is first activated";
    EXPECT_FALSE(bar->IsActive());
    bar->Activate(&f.fish.transform(), {});
    EXPECT_TRUE(bar->gameObject().ActiveInHierarchy());
}

TEST(FishHelthbarPoolManager, WithoutATemplateItAssertsAndHandsOutNothing) {
    testsupport::CapturedLog log;
    engine::Scene scene;
    // Adds the component directly instead of asking the stage for a pool, so no template is set.
    auto& pool = scene.CreateGameObject("pool").AddComponent<game::FishHelthbarPoolManager>();
    scene.Start();
    EXPECT_EQ(pool.GetHealthBar(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Assert, "template"), 1);
}

} // namespace
