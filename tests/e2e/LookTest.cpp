// The shipped world as the player sees it, headless: what is drawn, shown and heard follows the
// game's own art and its display rules.

#include "engine/render/MeshRenderer.h"
#include "game/animations/OcclusionFade.h"
#include "game/art/MeshCatalogue.h"
#include "game/models/BigFishModel.h"
#include "game/models/SeaBedModel.h"
#include "tests/e2e/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using Look = teste2e::WorldFixture;

TEST_F(Look, EveryDrawnObjectNamesAMeshOfTheGamesArt) {
    const std::vector<engine::MeshRenderer*> renderers = scene.FindObjectsOfType<engine::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (const engine::MeshRenderer* renderer : renderers)
        EXPECT_TRUE(game::art::HasMesh(renderer->mesh)) << renderer->gameObject().name << ": " << renderer->mesh;
}

TEST_F(Look, ShadowsLieOnTheFloorRightUnderWhatCastsThem) {
    Steer({0.6f, 0.8f});
    Play(2.0f);
    ASSERT_NE(world.seaBed, nullptr);
    int checked = 0;
    for (const engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
        if (renderer->mesh != "shadow") continue;
        const engine::Vector3 caster = renderer->transform().Parent()->Position();
        const engine::Vector3 shadow = renderer->transform().Position();
        EXPECT_NEAR(shadow.x, caster.x, 1e-3f);
        EXPECT_NEAR(shadow.z, caster.z, 1e-3f);
        EXPECT_NEAR(shadow.y, world.seaBed->HeightAt(caster.x, caster.z), 0.3f) << "on the floor, a hair above it";
        EXPECT_LT(shadow.y, caster.y);
        ++checked;
    }
    EXPECT_GE(checked, static_cast<int>(world.fish.size())) << "every fish and the submarine cast one";
}

TEST_F(Look, FishSwingTheirTails) {
    Play(1.0f);
    for (const game::BaseFishModel* fish : world.fish) {
        if (!fish->gameObject().ActiveInHierarchy()) continue;
        const auto* look = fish->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_GT(look->material.sway.amplitude, 0.0f) << fish->gameObject().name;
    }
}

TEST_F(Look, ABigFishFadesWhileItCoversTheSubmarineAndComesBackAfter) {
    ASSERT_FALSE(world.bigFish.empty());
    game::BigFishModel& whale = *world.bigFish.front();
    auto& fade = *whale.gameObject().GetComponent<game::OcclusionFade>();
    const auto& look = *whale.gameObject().GetComponentInChildren<engine::MeshRenderer>();
    // At the start the whale swims over the base, right where the submarine waits.
    ASSERT_TRUE(PlayUntil([&] { return fade.Covers(); }, 30.0f)) << "the whale never crossed the sight line";
    Play(1.0f);
    if (fade.Covers()) {
        EXPECT_LT(look.material.color.w, 0.3f);
    }
    // Far from the whale's circle nothing is covered, and the whale is whole again.
    Teleport({150.0f, 0.0f, 150.0f});
    Play(1.0f);
    EXPECT_FALSE(fade.Covers());
    EXPECT_FLOAT_EQ(look.material.color.w, 1.0f);
}

} // namespace
