/*
 * Builds one playable world and carries it from opening to saving. Open loads the content, picks
 * the store, then makes the scene, clock, services, world and observers in that order, because
 * later pieces are given pointers or references to earlier ones; the scene is started last.
 * PlayFor advances it in fixed frames, and Close quits it before the store is saved.
 */
#include "app/GameSession.h"

#include "app/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/services/GameTimeClock.h"
#include "engine/services/ServiceSettingsFile.h"
#include "engine/services/SystemClock.h"
#include "game/managers/StatsManager.h"
#include "game/world/AutoPlayer.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"
#include "game/world/PlayRecorder.h"
#include "game/world/PlayTally.h"
#include "game/world/ServiceTally.h"
#include "game/world/WorldBuilder.h"

#include <cmath>

namespace app {
namespace {

// A fresh start is a new installation: default settings, and nothing read or written.
engine::ServiceSettings SessionSettings(const SessionOptions& options, const std::filesystem::path& dataDir) {
    engine::ServiceSettings settings = options.fresh ? engine::DefaultServiceSettings()
                                                     : engine::LoadServiceSettings(ServiceSettingsPath(dataDir), true);
    // Applied last, so it overrides the loaded settings; it can switch services off but never on.
    if (options.offline) settings.online = false;
    return settings;
}

} // namespace

std::unique_ptr<GameSession> GameSession::Open(const SessionOptions& options, std::string& error) {
    // The constructor is private, so make_unique cannot reach it. On an early return the
    // destructor still calls Close, which leaves at once because there is no scene yet.
    std::unique_ptr<GameSession> session(new GameSession());
    std::optional<game::GameContent> content = game::LoadGameContent(game::ContentDirectory(), error);
    if (!content) return nullptr;
    // Moved into the session first, so that BuildWorld is given the member and not this local.
    session->_content = std::move(*content);
    const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
    session->_store = options.fresh ? engine::PreferenceStore::InMemory() : OpenStore(dataDir, true, error);
    if (!session->_store) return nullptr;

    session->_scene = std::make_unique<engine::Scene>(options.seed);
    engine::Scene& scene = *session->_scene;
    if (options.autoplay) {
        // Starts from the real date and then follows the scene's time, which is why the scene must
        // exist before the clock.
        auto clock = std::make_unique<engine::GameTimeClock>(engine::SystemClock().UtcNowSeconds());
        clock->Follow(scene.time);
        session->_clock = std::move(clock);
    } else {
        session->_clock = std::make_unique<engine::SystemClock>();
    }
    session->_services = std::make_unique<engine::LocalServices>(SessionSettings(options, dataDir),
                                                                 options.fresh ? std::filesystem::path() : dataDir,
                                                                 options.seed, *session->_clock);
    session->_services->Attach(scene);
    // These pointers aim at members of the session. It lives on the heap, so they stay valid when
    // the unique_ptr is returned.
    session->_world = game::BuildWorld(scene, session->_content,
                                       {&*session->_store, &session->_haptics, &session->_services->Outside()});
    engine::GameObject& observers = scene.CreateGameObject("Play observers");
    session->_tally = &observers.AddComponent<game::PlayTally>();
    session->_tally->SetWorld(&session->_world);
    session->_serviceTally = &observers.AddComponent<game::ServiceTally>();
    session->_serviceTally->SetWorld(&session->_world);
    session->_serviceTally->SetAdNetwork(&session->_services->Ads());
    if (options.record) session->_recorder = &game::AttachPlayRecorder(observers, session->_world);
    if (options.autoplay) {
        auto& player = observers.AddComponent<game::AutoPlayer>();
        player.SetWorld(&session->_world);
        player.SetStrategy(options.strategy);
    }
    // Comes after the observers have been given their world, so none of them starts without it.
    scene.Start();
    return session;
}

GameSession::~GameSession() {
    Close();
}

const game::PlayerStatsData& GameSession::Record() const {
    return _world.stats->GetStatsData();
}

int64_t GameSession::PlayFor(double seconds) {
    constexpr float FrameSeconds = 1.0f / 60.0f;
    // Rounded, because 1/60 is not exact as a float: one second must give 60 frames, not 59 from a
    // quotient just below 60. A time under half a frame plays nothing.
    const int64_t frames = std::llround(seconds / FrameSeconds);
    for (int64_t frame = 0; frame < frames; ++frame)
        _scene->Tick(FrameSeconds);
    return frames;
}

bool GameSession::Close() {
    if (_closed || !_scene) return true;
    _closed = true;
    // Quitting comes first, so what components write to the store while they shut down is included
    // in the save.
    _scene->Quit();
    return _store->Save();
}

} // namespace app
