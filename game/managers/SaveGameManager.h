#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "game/data/PlayerStatsData.h"

#include <limits>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace game {

/// Keeps the player's progress record in the preference store: builds it at start-up, writes the
/// whole record on request and the submarine's position once a second.
class SaveGameManager : public engine::Singleton<SaveGameManager> {
public:
    SaveGameManager();

    /// The submarine whose position is saved and whose place gives the defaults of `Load`.
    void SetPlayerTransform(engine::GameObject* player) { _playerTransform = player; }
    /// The store to read and write; without one, Load gives a new player's record and Save does nothing.
    void SetStore(engine::PreferenceStore* store) { _store = store; }
    /// Where the submarine can be, as world X and Z: a loaded position outside it is moved inside.
    void SetSeaArea(engine::Vector2 min, engine::Vector2 max) {
        _seaMin = min;
        _seaMax = max;
    }

    /// A new record built from the store; absent keys take a new player's values. Values play
    /// cannot reach (negative levels, an account level below 0 or a boat level below 1, upgrades
    /// beyond their highest level, a place outside the sea) are brought into range, each with a
    /// warning naming its key.
    PlayerStatsData Load();
    /// Writes the whole record (and the live submarine position) and hands it to the store to persist,
    /// without waiting for the disk.
    void Save(const PlayerStatsData& data);
    /// Writes the submarine's world X and Z to the store, without persisting it.
    void SavePlayerPosition();

    void Awake() override;

private:
    engine::Routine PositionSaverCor();
    void KeepWithinReach(PlayerStatsData& data) const;

    engine::Ref<engine::GameObject> _playerTransform;
    engine::PreferenceStore* _store = nullptr;
    const std::string _accountLevelID = "ACCOUNT_LEVEL_KEY";
    const std::string _boatLevelID = "BOAT_LEVEL_KEY";
    const std::string _currenciesID = "CURRENCIES_KEY";
    const std::string _modifiersID = "MODIFIERS_KEY";
    const std::string _playerPosXID = "PLAYER_POS_X_KEY";
    const std::string _playerPosZID = "PLAYER_POS_Z_KEY";
    std::string _str;
    engine::WaitForSeconds _delay;
    engine::Vector2 _seaMin{-std::numeric_limits<float>::max()};
    engine::Vector2 _seaMax{std::numeric_limits<float>::max()};
};

} // namespace game
