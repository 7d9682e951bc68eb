/*
 * Creates the layout's fish and records them in the world. For a group, BuildFish makes a centre
 * object, has BuildOneFish add the fish as its children, and then hands the complete list to a
 * FishManager on the centre. A big fish gets a centre of its own and no manager. Fish data is
 * passed as raw pointers into the content, which must therefore outlive the fish, and
 * world.submarine must be set before big fish are built.
 */
#include "game/world/FishBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/animations/OcclusionFade.h"
#include "game/animations/SwimAnimation.h"
#include "game/managers/FishManager.h"
#include "game/models/AttackFishModel.h"
#include "game/models/AttackTriggerListener.h"
#include "game/models/BigFishModel.h"
#include "game/models/EscapeFishModel.h"
#include "game/models/SimpleFishModel.h"
#include "game/world/LookBuilder.h"
#include "game/world/WorldLayers.h"

namespace game {
namespace {

// How far round a big fish's body its fade looks, in body lengths: half its girth and a margin.
constexpr float BigFishHalfWidth = 0.3f;

engine::SphereCollider& AddTrigger(engine::GameObject& object, float radius) {
    auto& collider = object.AddComponent<engine::SphereCollider>();
    collider.SetTrigger(true);
    collider.SetRadius(radius);
    return collider;
}

// Simple leaves the switch for the shared return at the end, so a behaviour without a case of its
// own also becomes a simple fish.
BaseFishModel& AddFishModel(engine::Scene& scene, engine::GameObject& fish, const FishKindContent& kind) {
    switch (kind.behaviour) {
    case FishBehaviour::Escape:
        return fish.AddComponent<EscapeFishModel>();
    case FishBehaviour::Attack: {
        // The attack volume is the fish's own child, on the fish layer so it ignores other fish.
        engine::GameObject& range = scene.CreateGameObject("AttackRange", &fish.transform());
        range.layer = FishLayer;
        AddTrigger(range, kind.attackRadius);
        // The listener sits on the child with the attack volume, apart from the fish's own
        // collider, and is made first because the model is given a pointer to it.
        auto& listener = range.AddComponent<AttackTriggerListener>();
        auto& model = fish.AddComponent<AttackFishModel>();
        model.SetTriggerListener(&listener);
        return model;
    }
    case FishBehaviour::Simple:
        break;
    }
    return fish.AddComponent<SimpleFishModel>();
}

BaseFishModel& BuildOneFish(engine::Scene& scene, engine::Transform& group, const FishKindContent& kind, int number) {
    engine::GameObject& fish = scene.CreateGameObject(kind.id + " " + std::to_string(number), &group);
    fish.layer = FishLayer;
    // All fish of a group start exactly on its centre.
    fish.transform().SetPosition(group.Position());
    AddTrigger(fish, kind.colliderRadius);
    engine::MeshRenderer& look = BuildModel(scene, fish.transform(), kind.look);
    fish.AddComponent<SwimAnimation>().SetRenderer(&look, kind.look.size);
    BaseFishModel& model = AddFishModel(scene, fish, kind);
    // Fish of one kind share this asset, so a change made through it reaches all of them.
    model.SetFishData(kind.data.get());
    model.SetMeshRenderer(&look);
    return model;
}

} // namespace

void BuildFish(engine::Scene& scene, const GameContent& content, FishHelthbarPoolManager& healthBars, World& world) {
    for (const FishGroupContent& groupContent : content.world.fishGroups) {
        engine::GameObject& group = scene.CreateGameObject("Fish group " + groupContent.name);
        group.transform().SetPosition(groupContent.center);
        std::vector<BaseFishModel*> fishes;
        for (const auto& [kindId, count] : groupContent.fish) {
            // The lookup is dereferenced directly, so the group's kind ids must exist in the
            // content.
            const FishKindContent& kind = *content.FindFishKind(kindId);
            for (int32_t i = 0; i < count; ++i) {
                // Numbers run on across the kinds of a group: three fish of one kind and two of
                // the next are numbered 1 to 3 and 4 to 5. A count of zero adds none.
                fishes.push_back(&BuildOneFish(scene, group.transform(), kind, static_cast<int>(fishes.size()) + 1));
            }
        }
        auto& manager = group.AddComponent<FishManager>();
        manager.SetTarget(&group.transform());
        manager.SetFishHelthbarPoolManager(&healthBars);
        manager.SetCanRespawn(groupContent.canRespawn);
        // The list is not moved, because it is read again below to extend world.fish.
        manager.SetFishes(fishes);
        world.fishManagers.push_back(&manager);
        world.fish.insert(world.fish.end(), fishes.begin(), fishes.end());
    }

    // The fade is sized from the look: a size of 10 gives a length of 10 and a half width of 3.
    for (const BigFishContent& bigContent : content.world.bigFish) {
        const BigFishKindContent& kind = *content.FindBigFishKind(bigContent.kind);
        engine::GameObject& centre = scene.CreateGameObject("Big fish circle " + kind.id);
        centre.transform().SetPosition(bigContent.center);
        engine::GameObject& fish = scene.CreateGameObject(kind.id, &centre.transform());
        engine::MeshRenderer& look = BuildModel(scene, fish.transform(), kind.look);
        fish.AddComponent<SwimAnimation>().SetRenderer(&look, kind.look.size);
        // A big fish fades while it passes between the view and the submarine.
        fish.AddComponent<OcclusionFade>().Set(&look, &world.submarine->transform(), kind.look.size,
                                               kind.look.size * BigFishHalfWidth);
        auto& model = fish.AddComponent<BigFishModel>();
        model.SetFishData(kind.data.get());
        // The fish is a child of the centre object and also gets it as the middle of its circle.
        model.SetTargetTransform(&centre.transform());
        model.SetStartAngle(bigContent.startAngle);
        world.bigFish.push_back(&model);
    }
}

} // namespace game
