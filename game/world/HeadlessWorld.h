#pragma once

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/world/ContentRecords.h"
#include "game/world/World.h"

#include <cstdint>

namespace game {

/// A world built from `content` on an empty store kept in memory, not yet started: what
/// whole-world tests and benchmarks play. Add anything else (the autoplayer, a camera) before
/// `scene.Start()`.
struct HeadlessWorld {
    explicit HeadlessWorld(GameContent worldContent, uint64_t seed = 1);
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    /// Attaches the autoplayer to the world.
    void AddAutoPlayer();

    GameContent content;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    engine::Scene scene;
    World world;
};

} // namespace game
