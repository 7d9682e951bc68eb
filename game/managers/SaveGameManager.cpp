#include "game/managers/SaveGameManager.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/ModifiersEnum.h"
#include "game/utils/UpgradeLevelCaps.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace game {
namespace {

// Parses a whole piece as a decimal number of type T; a sign, spaces or trailing text fail.
template <class T> bool ParsePiece(std::string_view piece, T& value) {
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Reads a list text of comma-terminated numbers into `map`, position k being kind k. Empty pieces
// are skipped without advancing; a piece that is no number of its kind keeps that kind's default.
// Kinds past PlayerStatsData::MaxKind are not read: a list that long was not written by a game.
template <class Map>
void ReadList(std::string_view text, std::string_view key, Map& map, typename Map::mapped_type defaultValue) {
    int32_t k = 0;
    size_t start = 0;
    while (start <= text.size()) {
        if (k > PlayerStatsData::MaxKind) {
            engine::Log::Warning(std::string(key) + ": more than " + std::to_string(PlayerStatsData::MaxKind + 1) +
                                 " pieces; the rest is ignored");
            return;
        }
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view piece = text.substr(start, comma - start);
        start = comma + 1;
        if (piece.empty()) continue;
        typename Map::mapped_type value{};
        if (ParsePiece(piece, value)) {
            map[k] = value;
        } else {
            // The piece is quoted (the log escapes what it prints), but only its start: a stored
            // text may be any length.
            constexpr size_t QuotedBytes = 40;
            const std::string quoted(piece.substr(0, QuotedBytes));
            engine::Log::Warning(std::string(key) + ": piece " + std::to_string(k) + " '" + quoted +
                                 (piece.size() > QuotedBytes ? "..." : "") + "' is not a valid number; kind " +
                                 std::to_string(k) + " keeps its default");
            map.try_emplace(k, defaultValue);
        }
        ++k;
    }
}

// A float as a short text for a message, as 3e+38 or 196.8.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

template <class Map> void WriteList(std::string& out, const Map& map) {
    out.clear();
    // Kinds 0 .. count-1 in order, each followed by a comma (the maps always hold every kind).
    for (int32_t k = 0; k < static_cast<int32_t>(map.size()); ++k) {
        const auto it = map.find(k);
        out += std::to_string(it == map.end() ? typename Map::mapped_type{} : it->second);
        out += ',';
    }
}

} // namespace

SaveGameManager::SaveGameManager() : _delay(1.0f) {}

void SaveGameManager::Awake() {
    Singleton::Awake();
    StartCoroutine(PositionSaverCor());
}

engine::Routine SaveGameManager::PositionSaverCor() {
    // Started at set-up, before OnEnable: the component's own flag is what counts here.
    while (IsEnabled()) {
        co_await _delay;
        SavePlayerPosition();
    }
}

PlayerStatsData SaveGameManager::Load() {
    PlayerStatsData data;
    engine::PreferenceStore* store = _store;
    const auto getInt = [store](const std::string& key, int32_t fallback) {
        return store ? store->GetInt(key, fallback) : fallback;
    };
    data.SetAccountLevel(getInt(_accountLevelID, 0));
    data.SetBoatLevel(getInt(_boatLevelID, 1));

    engine::Vector3 start(0.0f);
    if (engine::GameObject* player = _playerTransform.Get()) {
        start = player->transform().Position();
    } else {
        engine::Log::Assert(false, "SaveGameManager::Load: no player transform set; the position defaults to (0, 0)");
    }
    data.SetPlayerPosition({store ? store->GetFloat(_playerPosXID, start.x) : start.x,
                            store ? store->GetFloat(_playerPosZID, start.z) : start.z});

    std::string defaultModifiers;
    for (int32_t kind = 0; kind < static_cast<int32_t>(EnumNames<ModifiersEnum>::Entries.size()); ++kind) {
        data.ModifiersData()[kind] = 1;
        defaultModifiers += "1,";
    }
    ReadList(store ? store->GetString(_modifiersID, defaultModifiers) : defaultModifiers, _modifiersID,
             data.ModifiersData(), int32_t{1});

    std::string defaultCurrencies;
    for (int32_t kind = 0; kind < static_cast<int32_t>(EnumNames<CurrencyEnum>::Entries.size()); ++kind) {
        data.CurrencyData()[kind] = 0;
        defaultCurrencies += "0,";
    }
    ReadList(store ? store->GetString(_currenciesID, defaultCurrencies) : defaultCurrencies, _currenciesID,
             data.CurrencyData(), uint64_t{0});
    KeepWithinReach(data);
    return data;
}

void SaveGameManager::KeepWithinReach(PlayerStatsData& data) const {
    const auto warn = [](const std::string& key, const std::string& what, const std::string& value) {
        engine::Log::Warning(key + ": " + what + "; using " + value);
    };
    if (data.AccountLevel() < 0) {
        warn(_accountLevelID, "account level " + std::to_string(data.AccountLevel()) + " is below 0", "0");
        data.SetAccountLevel(0);
    }
    if (data.BoatLevel() < 1) {
        warn(_boatLevelID, "boat level " + std::to_string(data.BoatLevel()) + " is below 1", "1");
        data.SetBoatLevel(1);
    }
    for (auto& [kind, level] : data.ModifiersData()) {
        const ModifiersEnum type = static_cast<ModifiersEnum>(kind);
        const int32_t highest = HighestReachableLevel(type, data.BoatLevel());
        // Level 0 is kept: the formulas define it (no claws, say), though no shop sells it.
        const int32_t kept = std::clamp(level, 0, highest);
        if (kept == level) continue;
        const std::string_view name = ToString(type);
        warn(_modifiersID,
             (name.empty() ? "kind " + std::to_string(kind) : std::string(name)) + " level " + std::to_string(level) +
                 " is outside 0 to " + std::to_string(highest),
             std::to_string(kept));
        level = kept;
    }
    // A place outside the sea (a hand-edited store, say) would leave the submarine where nothing
    // can be reached; the nearest place inside serves instead.
    const engine::Vector2 place = data.PlayerPosition();
    const engine::Vector2 kept = glm::clamp(place, _seaMin, _seaMax);
    if (kept.x != place.x) warn(_playerPosXID, Number(place.x) + " is outside the sea", Number(kept.x));
    if (kept.y != place.y) warn(_playerPosZID, Number(place.y) + " is outside the sea", Number(kept.y));
    data.SetPlayerPosition(kept);
}

void SaveGameManager::Save(const PlayerStatsData& data) {
    if (_store == nullptr) return;
    _store->SetInt(_accountLevelID, data.AccountLevel());
    _store->SetInt(_boatLevelID, data.BoatLevel());
    SavePlayerPosition();
    WriteList(_str, data.ModifiersData());
    _store->SetString(_modifiersID, _str);
    WriteList(_str, data.CurrencyData());
    _store->SetString(_currenciesID, _str);
    // Saves come from the frames (a catch, a purchase): the store writes on its own thread.
    _store->SaveInBackground();
}

void SaveGameManager::SavePlayerPosition() {
    engine::GameObject* player = _playerTransform.Get();
    if (player == nullptr || _store == nullptr) return;
    const engine::Vector3 position = player->transform().Position();
    _store->SetFloat(_playerPosXID, position.x);
    _store->SetFloat(_playerPosZID, position.z);
}

} // namespace game
