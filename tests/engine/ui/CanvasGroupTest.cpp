/*
 * Checks how canvas groups combine along a chain of parents, for alpha and for interaction, and
 * which alpha values a group stores. The static queries take an object and answer for it and the
 * groups above it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CanvasGroup, AlphaMultipliesDownTheTreeFromEnabledGroups) {
    engine::Scene scene;
    auto& root = scene.CreateGameObject("popup");
    auto& panel = scene.CreateGameObject("panel", &root.transform());
    auto& icon = scene.CreateGameObject("icon", &panel.transform());
    auto& rootGroup = root.AddComponent<engine::CanvasGroup>();
    auto& panelGroup = panel.AddComponent<engine::CanvasGroup>();
    rootGroup.SetAlpha(0.5f);
    panelGroup.SetAlpha(0.4f);
    scene.Start();

    // Both groups count for the icon, 0.5 * 0.4 = 0.2, while the root has only its own 0.5.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(icon), 0.2f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(root), 0.5f);
    panelGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(icon), 0.4f);
    panelGroup.ignoreParentGroups = false;
    panelGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(icon), 0.5f) << "a disabled group has no effect";

    rootGroup.interactable = false;
    EXPECT_FALSE(engine::CanvasGroup::GroupsAllowInteraction(icon));
    panelGroup.SetEnabled(true);
    panelGroup.ignoreParentGroups = true;
    // The root still forbids interaction, but the panel's group is enabled again and cuts off
    // everything above it.
    EXPECT_TRUE(engine::CanvasGroup::GroupsAllowInteraction(icon));
}

TEST(CanvasGroup, AlphaIsClampedToZeroAndOne) {
    engine::Scene scene;
    auto& group = scene.CreateGameObject("banner").AddComponent<engine::CanvasGroup>();
    const struct {
        float set;
        // NaN fails every comparison, so it needs its own row: it must end as 0.
        float alpha;
    } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        group.SetAlpha(c.set);
        EXPECT_EQ(group.Alpha(), c.alpha) << "set " << c.set;
    }
}

} // namespace
