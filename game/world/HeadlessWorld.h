#pragma once

#include "engine/core/Scene.h"
#include "engine/services/GameTimeClock.h"
#include "engine/services/LocalServices.h"
#include "engine/services/ServiceSettingsFile.h"
#include "engine/store/PreferenceStore.h"
#include "game/world/ContentRecords.h"
#include "game/world/World.h"

#include <cstdint>
#include <filesystem>

namespace game {

/// The outside services of a headless world: local ones as `settings` say; with a data directory
/// they read its remote configuration and write its analytics files, without one nothing.
struct HeadlessServices {
    engine::ServiceSettings settings = engine::DefaultServiceSettings();
    std::filesystem::path dataDirectory;
    double startUtcSeconds = 1767225600.0; ///< the calendar at the start (2026-01-01 00:00 UTC)
};

/// A world built from `content` on an empty store kept in memory, with local services whose
/// calendar moves with game time, not yet started: what whole-world tests and benchmarks play.
/// Add anything else (the autoplayer, a camera) before `scene.Start()`.
struct HeadlessWorld {
    explicit HeadlessWorld(GameContent worldContent, uint64_t seed = 1, HeadlessServices outside = {});
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    /// Attaches the autoplayer to the world; with `spend` it also spends in the shops.
    void AddAutoPlayer(bool spend = true);

    GameContent content;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    engine::GameTimeClock clock;
    // Declared before the scene: the scene's components talk to the services, and observers read
    // what the builder made, until it is gone.
    engine::LocalServices services;
    World world;
    engine::Scene scene;
};

} // namespace game
