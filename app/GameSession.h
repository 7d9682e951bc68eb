#pragma once

#include "engine/core/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/LocalServices.h"
#include "engine/store/PreferenceStore.h"
#include "game/data/PlayerStatsData.h"
#include "game/world/ContentRecords.h"
#include "game/world/SpendingStrategy.h"
#include "game/world/World.h"

#include <memory>
#include <optional>
#include <string>

namespace game {
class AutoPlayer;
class PlayRecorder;
class PlayTally;
class ServiceTally;
} // namespace game

namespace app {

struct SessionOptions {
    std::string dataDir;
    uint64_t seed = 1;
    bool fresh = false;    ///< start from an empty store kept in memory: nothing is read or written,
                           ///< no analytics events either
    bool autoplay = false; ///< a scripted finger on the joystick plays; the calendar then moves
                           ///< with game time
    bool offline = false;  ///< the device has no internet, whatever services.json says
    game::SpendingStrategy strategy = game::SpendingStrategy::Cheapest; ///< how the autoplayer spends
    bool record = false;   ///< keep the balancing report's record of the play (recorder())
};

/// One played world with everything it needs: content, store, services, the scene and what the
/// builder made. The scene is started when Open returns; Close quits it in order and saves.
class GameSession {
public:
    /// Nothing, with `error` set, when the content or the store cannot be read.
    static std::unique_ptr<GameSession> Open(const SessionOptions& options, std::string& error);
    ~GameSession();

    engine::Scene& scene() { return *_scene; }
    const game::World& world() const { return _world; }
    const game::GameContent& content() const { return _content; }
    const game::PlayTally& tally() const { return *_tally; }
    const game::ServiceTally& serviceTally() const { return *_serviceTally; }
    /// The play's record for the balancing report; null unless the options asked for it.
    const game::PlayRecorder* recorder() const { return _recorder; }
    engine::LocalHaptics& haptics() { return _haptics; }
    const engine::PreferenceStore& store() const { return *_store; }
    engine::LocalServices& services() { return *_services; }
    const game::PlayerStatsData& Record() const;
    /// Plays `seconds` of game time in frames of 1/60 s, as a headless run does; returns the frames.
    int64_t PlayFor(double seconds);

    /// Quits the scene (every component's quit and teardown) and saves the store. Idempotent.
    /// False when the store could not be saved.
    bool Close();

private:
    GameSession() = default;

    game::GameContent _content;
    std::optional<engine::PreferenceStore> _store;
    engine::LocalHaptics _haptics;
    std::unique_ptr<engine::Clock> _clock;
    // Before the scene, so they outlive it: its components talk to them until it is gone.
    std::unique_ptr<engine::LocalServices> _services;
    std::unique_ptr<engine::Scene> _scene;
    game::World _world;
    game::PlayTally* _tally = nullptr;
    game::ServiceTally* _serviceTally = nullptr;
    game::PlayRecorder* _recorder = nullptr;
    bool _closed = false;
};

} // namespace app
