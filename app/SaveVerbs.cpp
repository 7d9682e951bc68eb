// `deephaul save`: the player's progress record as the game loads it, as JSON, and back.

#include "app/DataPaths.h"
#include "app/Verb.h"
#include "engine/core/Scene.h"
#include "engine/core/WholeFile.h"
#include "game/data/PlayerStatsJson.h"
#include "game/managers/SaveGameManager.h"
#include "game/managers/StatsManager.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"
#include "game/world/SeaBuilder.h"

#include <cstdio>
#include <limits>
#include <memory>

namespace app {
namespace {

// `export` writes to this path and `import` reads from it; `show` passes an empty path instead.
struct SaveSettings {
    std::string file;
};

// The save manager reads and writes the store for a submarine standing at the world's authored
// start, which is where a new player's record puts it, and keeps a loaded place inside `reach`.
struct SaveScene {
    // Must stay the first member: the two references below are initialised in declaration order by
    // calls on it.
    engine::Scene scene;
    engine::GameObject& submarine = scene.CreateGameObject("Submarine");
    game::SaveGameManager& saves = scene.CreateGameObject("SaveGameManager").AddComponent<game::SaveGameManager>();

    // `store` is kept by pointer and must outlive this object. With the default reach the sea area
    // is as wide as a float allows, so it does not confine the place; a reach of 50 gives corners
    // built from -50 and 50.
    SaveScene(engine::PreferenceStore& store, engine::Vector3 start, float reach = std::numeric_limits<float>::max()) {
        submarine.transform().SetPosition(start);
        saves.SetStore(&store);
        saves.SetPlayerTransform(&submarine);
        saves.SetSeaArea(engine::Vector2(-reach), engine::Vector2(reach));
    }
};

// Serves both `show` and `export`: an empty `outFile` sends the JSON to standard output. The store
// is opened for reading, so neither verb changes the progress.
int Show(const CommonOptions& options, const std::string& outFile) {
    std::string error;
    std::optional<engine::PreferenceStore> store = OpenStore(ResolveDataDir(options.dataDir), false, error);
    if (!store) return Fail(error);
    const std::optional<game::GameContent> content = game::LoadGameContent(game::ContentDirectory(), error);
    if (!content) return Fail(error);

    SaveScene world(*store, content->world.submarineStart, game::ReachableHalfSide(content->world));
    game::PlayerStatsData data = world.saves.Load();
    // The experience goal is worked out from the content's level table for the loaded account
    // level, so the JSON follows the current content.
    data.SetMaxExp(game::StatsManager::ExpGoal(&content->levelsExp, data.AccountLevel()));
    const std::string json = game::PlayerStatsToJson(data) + "\n";
    if (outFile.empty()) {
        std::fputs(json.c_str(), stdout);
        return 0;
    }
    if (!engine::WriteWholeFile(outFile, json, error)) return Fail(error);
    return 0;
}

// The file is read and parsed before the store is opened for writing, so a bad file returns
// without creating the data directory or touching the progress.
int Import(const CommonOptions& options, const std::string& inFile) {
    std::string error;
    const std::optional<std::string> text = game::ReadTextFile(inFile, error);
    if (!text) return Fail(error);
    const std::optional<game::PlayerStatsData> data = game::PlayerStatsFromJson(*text, inFile, error);
    if (!data) return Fail(error + "; nothing was changed");

    std::optional<engine::PreferenceStore> store = OpenStore(ResolveDataDir(options.dataDir), true, error);
    if (!store) return Fail(error);
    // The record holds a flat position whose y is the world's z: (3, 7) places the submarine at
    // (3, 0, 7). It stands there because the save manager is given this submarine, and the
    // content's start is not needed.
    SaveScene world(*store, {data->PlayerPosition().x, 0.0f, data->PlayerPosition().y});
    world.saves.Save(*data);
    // The manager has only put the record into the open store; this call writes it to the file.
    if (!store->Save()) return Fail(store->Path().string() + ": the store could not be saved");
    return 0;
}

} // namespace

void AddSaveVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation) {
    // The callbacks share ownership, so the file name is still there when the chosen verb runs
    // after parsing.
    const auto settings = std::make_shared<SaveSettings>();
    CLI::App& save = *app.add_subcommand("save", "Show, export and import the player's progress");
    save.require_subcommand(1);

    CLI::App& show = *save.add_subcommand("show", "The progress record as one JSON object");
    AddDataDirOption(show, options);
    // The empty second argument is the empty `outFile` that selects standard output.
    show.callback([&options, &invocation] { invocation.run = [&options] { return Show(options, {}); }; });

    CLI::App& exportVerb = *save.add_subcommand("export", "Write the progress record to FILE as JSON");
    AddDataDirOption(exportVerb, options);
    exportVerb.add_option("file", settings->file, "The JSON file to write")->required();
    exportVerb.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] { return Show(options, settings->file); };
    });

    CLI::App& importVerb = *save.add_subcommand("import", "Check FILE and store it as the progress record");
    AddDataDirOption(importVerb, options);
    importVerb.add_option("file", settings->file, "A JSON file as `save export` writes it")->required();
    importVerb.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] { return Import(options, settings->file); };
    });
}

} // namespace app
