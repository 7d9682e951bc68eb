#include "game/world/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/models/SimpleFishModel.h"
#include "game/world/PreyChooser.h"
#include "game/world/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AutoPlayer, LetsGoOfTheFishOfAFollowedSeaWhenItGoes) {
    // A sea full enough to be followed, made before the autoplayer, so the scene frees the fish first. Under the
    // address sanitizer a move told to an autoplayer that is gone, or a fish let go of after it was freed, is a
    // fault. The autoplayer goes in the middle of play, or with the scene.
    for (const bool destroyedInPlay : {true, false}) {
        SCOPED_TRACE(destroyedInPlay);
        game::FishAreaSO kind;
        game::World world;
        engine::Scene scene;
        for (size_t i = 0; i < game::PreyChooser::FollowedSeaFish; ++i) {
            auto& model = scene.CreateGameObject("fish").AddComponent<game::SimpleFishModel>();
            model.SetFishData(&kind);
            world.fish.push_back(&model);
        }
        engine::GameObject& player = scene.CreateGameObject("autoplayer");
        player.AddComponent<game::AutoPlayer>().SetWorld(&world);
        scene.Start();
        world.fish.front()->transform().SetPosition({40.0f, 0.0f, 40.0f});
        if (!destroyedInPlay) continue;

        scene.Destroy(player);
        scene.Tick(1.0f / 60.0f);
        for (game::BaseFishModel* fish : world.fish)
            fish->transform().SetPosition({-40.0f, 0.0f, 40.0f});
        EXPECT_EQ(world.fish.back()->transform().Position().x, -40.0f);
    }
}

} // namespace
