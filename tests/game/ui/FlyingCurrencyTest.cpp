#include "game/ui/FlyingCurrency.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

// Frames of 1/50 s; the checks sit between the effect's boundaries.
constexpr float Dt = 0.02f;

/// A camera at the origin looking along +z, the start place 10 units ahead of it (the middle of
/// the screen), three coins, the counter at screen (100, 800) and its icon.
struct CoinRig {
    engine::Scene scene;
    engine::Camera& camera = scene.CreateGameObject("camera").AddComponent<engine::Camera>();
    engine::GameObject& start = scene.CreateGameObject("submarine");
    engine::GameObject& target = scene.CreateGameObject("soft counter");
    engine::GameObject& reciever = scene.CreateGameObject("soft icon");
    std::vector<engine::GameObject*> coins;
    game::FlyingCurrency& effect = scene.CreateGameObject("coins").AddComponent<game::FlyingCurrency>();

    CoinRig() {
        start.transform().SetPosition({0.0f, 0.0f, 10.0f});
        target.transform().SetPosition({100.0f, 800.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& coin = scene.CreateGameObject("coin");
            coin.SetActive(false);
            coins.push_back(&coin);
        }
        effect.SetCamera(&camera);
        effect.SetStartTransform(&start.transform());
        effect.SetSoftTarget(&target.transform());
        effect.SetSoftObjects(coins);
        effect.SetCurrencyRecieverSoft(&reciever.transform());
        effect.SetRandomRadius(30.0f);
        scene.Start();
    }

    /// Runs until game time `seconds`.
    void RunUntil(float seconds) {
        while (scene.time.time < seconds - 1e-4f) scene.Tick(Dt);
    }
    Vector3 Coin(int i) const { return coins[static_cast<size_t>(i)]->transform().Position(); }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(FlyingCurrency, CoinsBurstAroundTheStartThenFlyOneAfterAnotherToTheCounter) {
    CoinRig rig;
    rig.effect.StartAddCurrency();
    const Vector3 origin = rig.effect.CurrencyOrigin();
    ExpectNear(origin, rig.camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}), 1e-3f);
    EXPECT_NEAR(origin.x, 270.0f, 0.5f);
    EXPECT_NEAR(origin.y, 480.0f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rig.coins[static_cast<size_t>(i)]->ActiveSelf());
        ExpectNear(rig.Coin(i), origin, 1e-4f);
    }

    // After the 0.2 s burst: every coin within the radius, at the start's depth.
    rig.RunUntil(0.19f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector3 coin = rig.Coin(i);
        EXPECT_LE(glm::length(engine::Vector2(coin.x - origin.x, coin.y - origin.y)), 30.0f + 1e-3f);
        EXPECT_FLOAT_EQ(coin.z, origin.z);
    }

    // Coin i leaves at 0.2 + 0.2 i and takes 0.8 s: the first lands at 1.0, the last at 1.4. Each
    // vanishes as it lands, with a word to whoever plays its sound.
    int landed = 0;
    rig.effect.CoinLandedAction.Add([&landed] { ++landed; });
    rig.RunUntil(1.1f);
    ExpectNear(rig.Coin(0), {100.0f, 800.0f, 0.0f}, 1e-3f);
    EXPECT_FALSE(rig.coins[0]->ActiveSelf());
    EXPECT_TRUE(rig.coins[1]->ActiveSelf());
    EXPECT_GT(glm::length(rig.Coin(1) - Vector3(100.0f, 800.0f, 0.0f)), 1.0f);
    EXPECT_EQ(landed, 1);
    rig.RunUntil(1.5f);
    ExpectNear(rig.Coin(2), {100.0f, 800.0f, 0.0f}, 1e-3f);
    for (engine::GameObject* coin : rig.coins) EXPECT_FALSE(coin->ActiveSelf()) << "none is left on the counter";
    EXPECT_EQ(landed, 3);

    // The next delivery flies them all again from the start.
    rig.effect.StartAddCurrency();
    for (engine::GameObject* coin : rig.coins) EXPECT_TRUE(coin->ActiveSelf());
}

TEST(FlyingCurrency, TheCounterPulsesOnEachArrivalAndIsResetAtTheEnd) {
    CoinRig rig;
    engine::TweenSystem& tweens = engine::TweenSystem::Of(rig.scene);
    rig.effect.StartAddCurrency();
    rig.RunUntil(0.98f);
    EXPECT_FALSE(tweens.IsTweening(rig.reciever.transform()));
    // The first coin lands at 1.0; its pulse begins with the next frame.
    rig.RunUntil(1.02f);
    EXPECT_TRUE(tweens.IsTweening(rig.reciever.transform()));

    // Past the pulses, a scale left on the counter is put back only when the effect ends:
    // the last coin leaves at 0.6, then 0.2 + 0.8 + 0.2 × 5 seconds pass (2.6 s in all; each wait
    // ends on the first frame past it, so a frame or so later).
    rig.RunUntil(1.6f);
    rig.reciever.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    rig.RunUntil(2.56f);
    EXPECT_FLOAT_EQ(rig.reciever.transform().LocalScale().x, 2.0f);
    rig.RunUntil(2.75f);
    ExpectNear(rig.reciever.transform().LocalScale(), {1.0f, 1.0f, 1.0f}, 0.0f);
}

} // namespace
