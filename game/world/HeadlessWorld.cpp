#include "game/world/HeadlessWorld.h"

#include "engine/core/GameObject.h"
#include "game/world/AutoPlayer.h"
#include "game/world/WorldBuilder.h"

namespace game {

HeadlessWorld::HeadlessWorld(GameContent worldContent, uint64_t seed) : content(std::move(worldContent)), scene(seed) {
    world = BuildWorld(scene, content, {&store, nullptr, nullptr});
}

void HeadlessWorld::AddAutoPlayer() {
    scene.CreateGameObject("Autoplayer").AddComponent<AutoPlayer>().SetWorld(&world);
}

} // namespace game
