// The shipped world as the player sees it, headless: what is drawn, shown and heard follows the
// game's own art and its display rules.

#include "engine/render/MeshRenderer.h"
#include "game/art/MeshCatalogue.h"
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

} // namespace
