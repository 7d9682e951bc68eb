/*
 * Follows a scene's registry of drawable components through waking, hiding and destruction.
 * Components enter a list when they first wake and leave it once their object is destroyed; being
 * disabled or hidden does not remove them. Generation changes when the lists do, so comparing it
 * with a remembered value tells whether they have to be read again.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::MeshRenderer;

TEST(RenderRegistry, ListsDrawablesAsTheyWakeAndDropsThemWhenDestroyed) {
    engine::Scene scene;
    auto& first = scene.CreateGameObject("first").AddComponent<MeshRenderer>("box");
    engine::GameObject& hidden = scene.CreateGameObject("hidden");
    // Hidden before it gets its component and before Start, so later stays asleep until the
    // SetActive(true) below.
    hidden.SetActive(false);
    auto& later = hidden.AddComponent<MeshRenderer>("box");
    auto& skinned = scene.CreateGameObject("skinned").AddComponent<engine::SkinnedMeshRenderer>("fish");
    auto& beam = scene.CreateGameObject("beam").AddComponent<engine::LineRenderer>();
    auto& sparkles = scene.CreateGameObject("sparkles").AddComponent<engine::ParticleSystem>();
    sparkles.SetEnabled(false);
    scene.Start();

    const engine::RenderRegistry& registry = engine::RenderRegistry::Of(scene);
    using Meshes = std::vector<MeshRenderer*>;
    EXPECT_EQ(registry.MeshRenderers(), (Meshes{&first, &skinned})) << "an object never shown has not woken";
    EXPECT_EQ(registry.LineRenderers(), (std::vector<engine::LineRenderer*>{&beam}));
    EXPECT_EQ(registry.ParticleSystems(), (std::vector<engine::ParticleSystem*>{&sparkles})) << "disabled, but awake";

    uint64_t generation = registry.Generation();
    hidden.SetActive(true);
    // The order is that of waking, not of creation: later was created second but woke last. The
    // skinned renderer shares this list because it is a MeshRenderer too.
    EXPECT_EQ(registry.MeshRenderers(), (Meshes{&first, &skinned, &later}));
    EXPECT_NE(registry.Generation(), generation);

    generation = registry.Generation();
    hidden.SetActive(false);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(registry.Generation(), generation) << "hiding lists and unlists nothing";

    // Destroy takes effect on the next Tick, so the list still holds three entries until then.
    scene.Destroy(first.gameObject());
    scene.Destroy(beam.gameObject());
    EXPECT_EQ(registry.MeshRenderers().size(), 3u) << "destroyed at the end of the frame";
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(registry.MeshRenderers(), (Meshes{&skinned, &later}));
    EXPECT_TRUE(registry.LineRenderers().empty());
    EXPECT_NE(registry.Generation(), generation);
}

} // namespace
