#pragma once

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/managers/SaveGameManager.h"
#include "game/managers/StatsManager.h"

#include <string>

namespace gametest {

/// A scene with a submarine stand-in, the save manager on an in-memory store, and the stats
/// manager with three experience levels (10, 20, 30) and an empty price table.
struct ProgressFixture {
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    game::LevelsExpSO levels{{10, 20, 30}};
    engine::Scene scene;
    engine::GameObject& player = scene.CreateGameObject("submarine");
    game::SaveGameManager& saves = scene.CreateGameObject("saves").AddComponent<game::SaveGameManager>();
    game::StatsManager& stats = scene.CreateGameObject("stats").AddComponent<game::StatsManager>();

    explicit ProgressFixture(std::string priceTable = "[]") {
        player.transform().SetPosition({3.0f, 1.0f, -4.0f});
        saves.SetPlayerTransform(&player);
        saves.SetStore(&store);
        stats.SetLevelsExp(&levels);
        stats.SetPriceTable(std::move(priceTable), "prices.json");
    }

    const game::PlayerStatsData& Data() const { return stats.GetStatsData(); }
    uint64_t Balance(game::CurrencyEnum currency) const { return Data().CurrencyData().at(static_cast<int32_t>(currency)); }
    int32_t Level(game::ModifiersEnum modifier) const { return Data().ModifiersData().at(static_cast<int32_t>(modifier)); }
};

} // namespace gametest
