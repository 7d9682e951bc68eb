#pragma once

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/data-assets/AttackFishAreaSO.h"
#include "game/data-assets/FishAreaSO.h"
#include "game/managers/FishManager.h"
#include "game/models/BaseFishModel.h"
#include "game/ui/FishHealthbar.h"
#include "tests/game/managers/ProgressFixture.h"
#include "tests/game/ui/HealthbarFixture.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

/// A fish kind: a Soft reward of 7, a Secondary_Small reward of 3, weight 2, 10 experience.
inline game::FishAreaSO FishKind(float health, float speed, float areaRadius = 5.0f) {
    game::FishAreaSO kind;
    kind.Type = game::AreaObjectEnum::Default;
    kind.Speed = speed;
    kind.AreaRadius = areaRadius;
    kind.Health = health;
    kind.MinScale = 1.0f;
    kind.MaxScale = 2.0f;
    kind.Weight = 2;
    kind.Exp = 10;
    kind.CurrencyData = {{game::CurrencyEnum::Soft, 7}, {game::CurrencyEnum::Secondary_Small, 3}};
    return kind;
}

/// The progress scene with an area centre at (0, -2, 0), a catcher object, a screen canvas and a
/// camera. Build the fish, then call Begin() (fish read their authored fields at set-up).
struct FishScene : ProgressFixture {
    static constexpr float Dt = 1.0f / 60.0f;
    static constexpr float Step = 0.02f; ///< one frame of this length runs exactly one physics step

    engine::GameObject& area = scene.CreateGameObject("area");
    engine::GameObject& catcher = scene.CreateGameObject("catcher");
    HealthbarStage stage{scene};
    std::deque<game::FishAreaSO> kinds; // stable addresses: fish keep pointers
    std::deque<game::AttackFishAreaSO> attackKinds;

    FishScene() { area.transform().SetPosition({0.0f, -2.0f, 0.0f}); }

    engine::Transform* Area() { return &area.transform(); }
    engine::Transform* Catcher() { return &catcher.transform(); }

    const game::FishAreaSO& Kind(game::FishAreaSO kind) { return kinds.emplace_back(std::move(kind)); }

    /// A fish of type Fish with a mesh renderer; not placed yet (Init or a FishManager does that).
    template <class Fish> Fish& AddFish(const game::FishAreaSO& kind, const std::string& name = "fish") {
        engine::GameObject& object = scene.CreateGameObject(name);
        auto& mesh = object.AddComponent<engine::MeshRenderer>("fish");
        auto& fish = object.AddComponent<Fish>();
        fish.SetMeshRenderer(&mesh);
        fish.SetFishData(&kind);
        return fish;
    }

    game::FishManager& AddManager(std::vector<game::BaseFishModel*> fishes, game::FishHelthbarPoolManager* pool,
                                  bool canRespawn = true) {
        auto& manager = scene.CreateGameObject("fish manager").AddComponent<game::FishManager>();
        manager.SetTarget(Area());
        manager.SetFishHelthbarPoolManager(pool);
        manager.SetFishes(std::move(fishes));
        manager.SetCanRespawn(canRespawn);
        return manager;
    }

    void Begin() { scene.Start(); }
    void Frames(int count, float dt = Dt) {
        for (int i = 0; i < count; ++i)
            scene.Tick(dt);
    }

    static bool Shown(const game::BaseFishModel& fish) {
        return fish.gameObject().GetComponent<engine::MeshRenderer>()->IsEnabled();
    }
    /// Rendered frames a held fish of `health` survives at `catchingSpeed`: the single-precision
    /// drain sum, counted until it is no longer above zero.
    static int FramesToCatch(float health, float catchingSpeed) {
        int frames = 0;
        for (float h = health; h > 0.0f; ++frames)
            h = h + catchingSpeed / -48.149998f;
        return frames;
    }
};

/// Counts the three catching events of one fish.
struct CatchCounter {
    int started = 0;
    int interrupted = 0;
    int ended = 0;

    explicit CatchCounter(game::BaseFishModel& fish) {
        fish.CatchingStart.Add([this](game::BaseFishModel&) { ++started; });
        fish.CatchingInterrupted.Add([this](game::BaseFishModel&) { ++interrupted; });
        fish.CatchingEnd.Add([this](game::BaseFishModel&) { ++ended; });
    }
    CatchCounter(const CatchCounter&) = delete; // the handlers hold this counter's address
    CatchCounter& operator=(const CatchCounter&) = delete;
};

} // namespace gametest
