#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

namespace game_test {

class Keeper : public engine::Singleton<Keeper> {
public:
    int awakes = 0;
    void Awake() override {
        Singleton::Awake();
        ++awakes;
    }
};

TEST(Singleton, FindsTheSceneInstanceOrCreatesANamedOne) {
    {
        engine::Scene scene;
        auto& placed = scene.CreateGameObject("placed").AddComponent<Keeper>();
        EXPECT_EQ(Keeper::Instance(), &placed);
    }
    engine::Scene scene;
    scene.Start();
    Keeper* created = Keeper::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name, "Keeper (singleton)");
    EXPECT_EQ(created->awakes, 1);
    EXPECT_EQ(Keeper::Instance(), created);
}

// Asks for a singleton of a type first used after its own, so the scene makes room for that one's slot.
class Later : public engine::Singleton<Later> {};
class Asker : public engine::Singleton<Asker> {
public:
    Later* later = nullptr;
    void Awake() override {
        Singleton::Awake();
        later = Later::Instance();
    }
};

TEST(Singleton, MadeWhileItsAwakeMakesAnotherItIsStillRecorded) {
    // Under the address sanitizer a slot read after the slots moved is a fault.
    engine::Scene scene;
    scene.Start();
    Asker* asker = Asker::Instance();
    ASSERT_NE(asker, nullptr);
    EXPECT_EQ(Asker::Instance(), asker);
    EXPECT_EQ(Later::Instance(), asker->later);
}

TEST(Singleton, SecondInstanceDestroysItsOwnObject) {
    engine::Scene scene;
    auto& first = scene.CreateGameObject("first").AddComponent<Keeper>();
    auto& second = scene.CreateGameObject("second").AddComponent<Keeper>();
    scene.Start();
    scene.Tick(0.01f);
    EXPECT_EQ(Keeper::Instance(), &first);
    EXPECT_EQ(scene.Find("second"), nullptr);
    (void)second;
}

TEST(Singleton, ReturnsNothingOnceTheApplicationQuits) {
    engine::Scene scene;
    scene.CreateGameObject("keeper").AddComponent<Keeper>();
    scene.Start();
    scene.Quit();
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

} // namespace game_test
