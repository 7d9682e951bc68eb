/*
 * Checks how an animator hashes names, records triggers and changes state. A trigger can be set by
 * name or by the hash of that name, and both ways feed the same count and the same list of recent
 * ids. A mapping from trigger id to state name decides whether a trigger also switches the state.
 */
#include "engine/render/Animator.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using engine::Animator;

TEST(Animator, StringToHashIsFnv1a32AsASignedInt) {
    struct Case {
        const char* name;
        int hash;
    };
    // Reference FNV-1a values ("" is the offset basis, "a" and "foobar" are published test vectors).
    const Case cases[] = {
        {"", static_cast<int>(0x811c9dc5u)},
        {"a", static_cast<int>(0xe40c292cu)},
        {"foobar", static_cast<int>(0xbf9cf968u)},
        {"Catch", -398070292},
        {"Enter", -1342676051},
        {"Exit", 885933221},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Animator::StringToHash(c.name), c.hash);
        EXPECT_EQ(Animator::StringToHash(std::string(c.name)), c.hash) << "same for any string type";
    }
    EXPECT_NE(Animator::StringToHash("Enter"), Animator::StringToHash("enter")) << "case matters";
}

class AnimatorTest : public testing::Test {
protected:
    void SetUp() override { scene.Start(); }

    engine::Scene scene;
    // Initialised after the scene, which owns the object; the order of these two members matters.
    Animator& animator = scene.CreateGameObject("claw").AddComponent<Animator>();
    const int catchId = Animator::StringToHash("Catch");
    const int enterId = Animator::StringToHash("Enter");
};

TEST_F(AnimatorTest, TriggersAreCountedPerIdAndKeptInOrder) {
    animator.SetTrigger(catchId);
    // Set by name here and counted by hash below, which shows that both forms reach one id.
    animator.SetTrigger("Enter");
    animator.SetTrigger(catchId);
    EXPECT_EQ(animator.TriggerCount(catchId), 2);
    EXPECT_EQ(animator.TriggerCount(enterId), 1);
    EXPECT_EQ(animator.TriggerCount(Animator::StringToHash("Exit")), 0);
    EXPECT_EQ(animator.RecentTriggers(), (std::deque<int>{catchId, enterId, catchId}));

    animator.ClearTriggers();
    EXPECT_EQ(animator.TriggerCount(catchId), 0);
    EXPECT_TRUE(animator.RecentTriggers().empty());
}

TEST_F(AnimatorTest, RecentTriggersKeepTheNewestOnly) {
    // Ten more than the list can hold: ids 0 to 9 fall off the front, leaving id 10 as the oldest.
    const int total = static_cast<int>(Animator::RecentTriggerLimit) + 10;
    for (int i = 0; i < total; ++i)
        animator.SetTrigger(i);
    ASSERT_EQ(animator.RecentTriggers().size(), Animator::RecentTriggerLimit);
    EXPECT_EQ(animator.RecentTriggers().front(), 10);
    EXPECT_EQ(animator.RecentTriggers().back(), total - 1);
    EXPECT_EQ(animator.TriggerCount(0), 1) << "counts outlive the recent list";
}

TEST_F(AnimatorTest, MappedTriggerEntersItsState) {
    animator.Play("Idle");
    animator.MapTrigger(catchId, "Catching");
    // Moves the clock on, so the entry time of the mapped state differs from that of Idle, which
    // began at 0.
    scene.Tick(0.25f);
    animator.SetTrigger(enterId);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "an unmapped trigger changes no state";
    animator.SetTrigger(catchId);
    EXPECT_EQ(animator.CurrentState(), "Catching");
    EXPECT_FLOAT_EQ(animator.StateEnteredTime(), 0.25f);
}

} // namespace
