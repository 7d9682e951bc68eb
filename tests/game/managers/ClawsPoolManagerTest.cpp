/*
 * Checks how ClawsPoolManager hands out claws from a queue, grows it from a template and takes
 * claws back. A claw counts as free while its object is inactive, so the tests make claws busy or
 * free simply by switching objects on and off. The pool looks only at the head of the queue and
 * moves it to the back, and makes a new claw if that one is busy. Handed-out claws are tracked in
 * a second list, which a claw leaves when its disabled action is raised with its instance id.
 */
#include "game/managers/ClawsPoolManager.h"

#include "engine/core/Scene.h"
#include "game/controllers/ClawsController.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ClawsController;

/// A pool over authored claws (all free) with a template for more, and an origin point.
struct PoolRig {
    // The members are built in this order because each uses the ones before it. The template
    // lambda keeps a pointer to the rig, so the rig must stay where it is while the pool can still
    // grow.
    engine::Scene scene;
    engine::GameObject& poolObject = scene.CreateGameObject("claws pool");
    game::ClawsPoolManager& pool = poolObject.AddComponent<game::ClawsPoolManager>();
    engine::GameObject& origin = scene.CreateGameObject("origin");
    std::vector<ClawsController*> authored;
    int spawned = 0;

    explicit PoolRig(int count, bool withTemplate = true) {
        for (int i = 0; i < count; ++i) {
            // Names the authored claws A, B and so on in queue order, so expected queues can be
            // written as plain strings.
            engine::GameObject& o = scene.CreateGameObject(std::string(1, char('A' + i)), &poolObject.transform());
            authored.push_back(&o.AddComponent<ClawsController>());
            o.SetActive(false);
        }
        pool.SetClawsList(authored);
        if (withTemplate) {
            pool.SetClawTemplate([this](engine::Scene& s) -> engine::GameObject& {
                // The running number in the name shows which new claw was handed out and how many
                // were made.
                engine::GameObject& o = s.CreateGameObject("spawned " + std::to_string(++spawned));
                o.AddComponent<ClawsController>();
                // Like the authored claws, a new one starts inactive and therefore free; the user
                // switches it on.
                o.SetActive(false);
                return o;
            });
        }
        scene.Start();
    }

    std::vector<std::string> Queue() const {
        std::vector<std::string> names;
        for (const ClawsController* claw : pool.Pool().PoolQueue()) names.push_back(claw->gameObject().name);
        return names;
    }
    /// Takes a claw and makes it busy, as a user does.
    ClawsController* Take() {
        // GetClaw leaves the claw inactive, so without the switch below the pool would still see
        // it as free.
        ClawsController* claw = pool.GetClaw(&origin.transform());
        if (claw != nullptr) claw->gameObject().SetActive(true);
        return claw;
    }
};

// Take the first case: A is at the head and busy, so it goes to the back, giving B, A. The new
// claw is added behind it, giving B, A, spawned 1, and is handed out although B was free.
TEST(ClawsPoolManager, OnlyTheHeadOfTheQueueIsReused) {
    struct Case {
        const char* name;
        std::vector<bool> busy; // per authored claw, in queue order
        std::string handedOut;
        std::vector<std::string> queueAfter;
    };
    const Case cases[] = {
        {"head busy, next free", {true, false}, "spawned 1", {"B", "A", "spawned 1"}},
        {"head free, next busy", {false, true}, "A", {"B", "A"}},
        {"all free", {false, false}, "A", {"B", "A"}},
        {"all busy", {true, true}, "spawned 1", {"B", "A", "spawned 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolRig rig(2);
        for (size_t i = 0; i < c.busy.size(); ++i) rig.authored[i]->gameObject().SetActive(c.busy[i]);
        ClawsController* claw = rig.pool.GetClaw(&rig.origin.transform());
        ASSERT_NE(claw, nullptr);
        EXPECT_EQ(claw->gameObject().name, c.handedOut);
        EXPECT_EQ(rig.Queue(), c.queueAfter);
        // The handed-out list holds only what GetClaw returned; claws switched on directly by the
        // test do not appear in it.
        EXPECT_EQ(rig.pool.SpawnedClaws(), std::vector<ClawsController*>{claw});
    }
}

// The queue goes from A to A, spawned 1 on the second take, and to spawned 1, A, spawned 2 on the
// third, which makes three claws with two of them new.
TEST(ClawsPoolManager, NewClawsAreChildrenOfThePoolAndStayPooled) {
    PoolRig rig(1);
    ClawsController* a = rig.Take();
    ClawsController* b = rig.Take(); // A is busy at the head: a new claw
    ClawsController* c = rig.Take(); // A is at the head again, still busy: another new claw
    EXPECT_EQ(a, rig.authored[0]);
    EXPECT_TRUE(b->gameObject().transform().IsChildOf(rig.poolObject.transform()));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(rig.pool.Pool().GetLength(), 3);
    EXPECT_EQ(rig.spawned, 2);

    // Once every claw is free the pool cycles through them and makes no more.
    for (ClawsController* claw : {a, b, c}) claw->gameObject().SetActive(false);
    // Calls GetClaw directly so that the claws stay inactive; six calls go round the three claws
    // twice.
    for (int i = 0; i < 6; ++i) rig.pool.GetClaw(&rig.origin.transform());
    EXPECT_EQ(rig.pool.Pool().GetLength(), 3);
    EXPECT_EQ(rig.spawned, 2);
}

TEST(ClawsPoolManager, ADisabledClawLeavesTheHandedOutListOnce) {
    PoolRig rig(3);
    ClawsController* first = rig.Take();
    ClawsController* second = rig.Take();
    ASSERT_NE(first, second);

    // Raises the action by hand with the claw's own id, which is how the pool finds the entry to
    // remove.
    first->ClawDisabledAction.Invoke(first->gameObject().InstanceId());
    EXPECT_EQ(rig.pool.SpawnedClaws(), std::vector<ClawsController*>{second});
    EXPECT_TRUE(first->ClawDisabledAction.Empty()) << "the pool stops listening to a claw put away";
    EXPECT_EQ(second->ClawDisabledAction.Count(), 1u) << "the other claw keeps its handler";

    // A second return of the same claw, or an unknown id, is ignored.
    first->ClawDisabledAction.Invoke(first->gameObject().InstanceId());
    // Goes through the claw that is still tracked, so the pool's handler does run and must reject
    // the id.
    second->ClawDisabledAction.Invoke(-12345);
    EXPECT_EQ(rig.pool.SpawnedClaws(), std::vector<ClawsController*>{second});
}

TEST(ClawsPoolManager, ResetPoolSwitchesEveryClawOffAndForgetsHandedOutOnes) {
    PoolRig rig(2);
    rig.Take();
    rig.Take();
    // Both authored claws are busy by now, so the reset also has to reach a claw made from the
    // template.
    rig.Take(); // grows the pool by one
    rig.pool.ResetPool();
    for (const ClawsController* claw : rig.pool.Pool().PoolQueue()) EXPECT_FALSE(claw->gameObject().ActiveSelf());
    EXPECT_TRUE(rig.pool.SpawnedClaws().empty());
}

TEST(ClawsPoolManager, EmptyPoolMakesAClawFromTheTemplateOrReportsNone) {
    {
        PoolRig rig(0);
        ClawsController* claw = rig.Take();
        ASSERT_NE(claw, nullptr);
        EXPECT_EQ(rig.pool.Pool().GetLength(), 1);
    }
    {
        // The capture starts before the rig is built, so it holds whatever is logged from then on.
        testsupport::CapturedLog log;
        PoolRig rig(0, false);
        EXPECT_EQ(rig.pool.GetClaw(&rig.origin.transform()), nullptr);
        EXPECT_EQ(log.Count(engine::LogType::Error, "no claw template"), 1);
    }
}

} // namespace
