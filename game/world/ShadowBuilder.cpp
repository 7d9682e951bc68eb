#include "game/world/ShadowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/animations/BlobShadow.h"
#include "game/models/BaseFishModel.h"
#include "game/models/BigFishModel.h"

namespace game {
namespace {

// How dark a shadow is right on the floor.
constexpr float FishDarkness = 0.32f;
constexpr float SubmarineDarkness = 0.42f;
constexpr float BigFishDarkness = 0.12f;
// The submarine's hull length, scene units (its model's size).
constexpr float HullLength = 2.4f;

// A shadow under `caster`, `width` by `length` scene units; the caster's own size scales it.
void AddShadow(engine::Scene& scene, engine::GameObject& caster, const SeaBedModel& bed, float width, float length,
               float darkness) {
    engine::GameObject& shadow = scene.CreateGameObject("Shadow", &caster.transform());
    auto& renderer = shadow.AddComponent<engine::MeshRenderer>("shadow");
    renderer.material.color = {0.0f, 0.0f, 0.0f, darkness};
    caster.AddComponent<BlobShadow>().Set(&bed, &renderer, width, length);
}

// The size of a fish's look (its model's scale), before the fish's own scale.
float LookSize(const engine::GameObject& fish) {
    const auto* look = fish.GetComponentInChildren<engine::MeshRenderer>(true);
    return look != nullptr ? look->transform().LocalScale().x : 1.0f;
}

} // namespace

void BuildShadows(engine::Scene& scene, const World& world) {
    if (world.seaBed == nullptr) return;
    for (BaseFishModel* fish : world.fish) {
        const float size = LookSize(fish->gameObject());
        AddShadow(scene, fish->gameObject(), *world.seaBed, size * 0.5f, size * 0.9f, FishDarkness);
    }
    // A big fish swims high and may fade to let the submarine show: its shadow stays light.
    for (BigFishModel* fish : world.bigFish) {
        const float size = LookSize(fish->gameObject());
        AddShadow(scene, fish->gameObject(), *world.seaBed, size * 0.5f, size * 0.9f, BigFishDarkness);
    }
    if (world.submarine != nullptr)
        AddShadow(scene, *world.submarine, *world.seaBed, HullLength * 0.6f, HullLength * 1.05f, SubmarineDarkness);
}

} // namespace game
