#pragma once

#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/ClawsController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/data-assets/FishAreaSO.h"
#include "game/managers/ClawsPoolManager.h"
#include "game/models/AOEModel.h"
#include "game/models/SimpleFishModel.h"
#include "tests/game/managers/ProgressFixture.h"

#include <deque>
#include <map>
#include <string>

namespace gametest {

/// The player's submarine as the catching code sees it: a fishing controller with its catching
/// capsule (world radius about 1.45 at level 1), cargo hold, health, claw pool and radius ring,
/// on the progress fixture. Fish stand still where they are put (no area), so tests move them in
/// and out of the capsule by hand and let the physics step report it.
struct CatchRig : ProgressFixture {
    engine::GameObject& rayOrigin = scene.CreateGameObject("ray origin", &player.transform());
    engine::GameObject& ring = scene.CreateGameObject("ring", &player.transform());
    engine::GameObject& poolObject = scene.CreateGameObject("claws pool");
    game::ClawsPoolManager& pool = poolObject.AddComponent<game::ClawsPoolManager>();
    engine::GameObject& effectObject = scene.CreateGameObject("level up effect");
    engine::ParticleSystem& lvlUpEffect = effectObject.AddComponent<engine::ParticleSystem>();
    game::CargoController& cargo = player.AddComponent<game::CargoController>();
    game::PlayerHealthController& health = player.AddComponent<game::PlayerHealthController>();
    engine::CapsuleCollider& capsule = player.AddComponent<engine::CapsuleCollider>();
    game::AOEModel& aoe = ring.AddComponent<game::AOEModel>();
    engine::MeshRenderer& ringPicture = ring.AddComponent<engine::MeshRenderer>("ring");
    game::FisherController& fisher = player.AddComponent<game::FisherController>();
    std::deque<game::FishAreaSO> kinds;
    int claws = 0;

    /// `levels` overrides single modifier levels of the saved record (others are 1).
    explicit CatchRig(std::map<game::ModifiersEnum, int> levels = {}, int boatLevel = 1) {
        player.transform().SetPosition({0.0f, 0.0f, 0.0f});
        player.transform().SetLocalScale(engine::Vector3(100.0f));
        capsule.SetTrigger(true);
        aoe.SetSpriteRenderer(&ringPicture);
        pool.SetClawTemplate([this](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& o = s.CreateGameObject("claw " + std::to_string(++claws));
            o.AddComponent<game::ClawsController>();
            o.SetActive(false);
            return o;
        });
        fisher.SetRayOriginTransform(&rayOrigin.transform());
        fisher.SetAoe(&aoe);
        fisher.SetCollider(&capsule);
        fisher.SetLvlUpEffect(&lvlUpEffect);
        fisher.SetCargoController(&cargo);
        fisher.SetClawsPool(&pool);
        fisher.SetHealthController(&health);
        std::string modifiers;
        for (int i = 0; i < 30; ++i) {
            auto it = levels.find(static_cast<game::ModifiersEnum>(i));
            modifiers += std::to_string(it == levels.end() ? 1 : it->second) + ",";
        }
        store.SetString("MODIFIERS_KEY", modifiers);
        store.SetInt("BOAT_LEVEL_KEY", boatLevel);
    }

    /// A still fish of its own kind, outside the capsule until moved in.
    game::SimpleFishModel& AddFish(const std::string& name, int32_t weight, float healthPoints, int32_t exp = 1,
                                   int32_t soft = 0) {
        game::FishAreaSO& kind = kinds.emplace_back();
        kind.Type = game::AreaObjectEnum::Tuna;
        kind.Weight = weight;
        kind.Health = healthPoints;
        kind.Exp = exp;
        kind.MinScale = kind.MaxScale = 1.0f;
        if (soft != 0) kind.CurrencyData.push_back({game::CurrencyEnum::Soft, soft});
        engine::GameObject& o = scene.CreateGameObject(name);
        o.transform().SetPosition(Outside());
        o.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        auto& fish = o.AddComponent<game::SimpleFishModel>();
        fish.SetFishData(&kind);
        return fish;
    }

    static engine::Vector3 Inside() { return {0.5f, 0.0f, 0.0f}; }
    static engine::Vector3 Outside() { return {30.0f, 0.0f, 0.0f}; }
    /// One frame of exactly one physics step.
    static constexpr float Frame = 0.02f;
    /// Moves the fish in or out and plays one frame, whose physics step reports it.
    void Move(game::BaseFishModel& fish, engine::Vector3 to, float dt = Frame) {
        fish.transform().SetPosition(to);
        scene.Tick(dt);
    }
    game::ClawsController* ClawOf(const game::BaseFishModel& fish) const {
        for (const auto& [held, claw] : fisher.ActiveClaws()) {
            if (held == &fish) return claw;
        }
        return nullptr;
    }
};

} // namespace gametest
