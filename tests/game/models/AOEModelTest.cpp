#include "game/models/AOEModel.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

// Frames of 1/16 s: the 0.1 s delay ends in the second frame after a request.
constexpr float Dt = 0.0625f;

struct RingRig {
    engine::Scene scene;
    engine::GameObject& ring = scene.CreateGameObject("ring");
    game::AOEModel& aoe = ring.AddComponent<game::AOEModel>();
    engine::MeshRenderer& picture = ring.AddComponent<engine::MeshRenderer>("ring");

    explicit RingRig(bool shown) {
        ring.transform().SetLocalScale({2.0f, 5.0f, 7.0f});
        aoe.SetSpriteRenderer(&picture);
        aoe.SetDelta(0.5f);
        picture.SetEnabled(shown);
        scene.Start();
    }
};

TEST(AOEModel, RadiusScalesTheInitialXScaleOnEveryAxis) {
    RingRig rig(true);
    rig.aoe.UpdateRadius(15.0f);
    EXPECT_EQ(rig.ring.transform().LocalScale(), engine::Vector3(15.0f));
    rig.aoe.UpdateRadius(3.0f); // from the scale read at set-up, not the current one
    EXPECT_EQ(rig.ring.transform().LocalScale(), engine::Vector3(3.0f));
}

TEST(AOEModel, ShowsAfterTheDelay) {
    RingRig rig(false);
    rig.aoe.UpdateAOE(true);
    rig.scene.Tick(Dt);
    EXPECT_FALSE(rig.picture.IsEnabled());
    rig.scene.Tick(Dt);
    EXPECT_TRUE(rig.picture.IsEnabled());
}

TEST(AOEModel, OnlyTheLastRequestWithinTheDelayActs) {
    RingRig rig(true);
    rig.aoe.UpdateAOE(false);
    rig.scene.Tick(Dt);
    rig.aoe.UpdateAOE(true); // cancels the hide that was due at 0.1 s
    rig.scene.Tick(Dt);
    EXPECT_TRUE(rig.picture.IsEnabled());
    rig.aoe.UpdateAOE(false);
    rig.aoe.UpdateAOE(true);
    rig.aoe.UpdateAOE(false);
    for (int i = 0; i < 3; ++i) rig.scene.Tick(Dt);
    EXPECT_FALSE(rig.picture.IsEnabled());
}

} // namespace
