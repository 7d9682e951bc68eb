/*
 * Joins clock, services and scene, then builds the world on them without starting it.
 */
#include "game/world/HeadlessWorld.h"

#include "engine/core/GameObject.h"
#include "game/world/AutoPlayer.h"
#include "game/world/WorldBuilder.h"

namespace game {

HeadlessWorld::HeadlessWorld(GameContent worldContent, uint64_t seed, HeadlessServices outside)
    : content(std::move(worldContent)), clock(outside.startUtcSeconds),
      services(std::move(outside.settings), outside.dataDirectory, seed, clock), scene(seed) {
    // This waits for the body because the scene is constructed last, after the clock and services;
    // the world is built once both are connected.
    clock.Follow(scene.time);
    services.Attach(scene);
    world = BuildWorld(scene, content, {&store, nullptr, &services.Outside()});
}

void HeadlessWorld::AddAutoPlayer(bool spend) {
    auto& player = scene.CreateGameObject("Autoplayer").AddComponent<AutoPlayer>();
    player.SetWorld(&world);
    player.SetSpending(spend);
}

} // namespace game
