// The player's progress as the preference store holds it, loaded by SaveGameManager. The input is
// a store written as lines "<key> <kind> <value>": kind `i` a 32-bit integer, `f` a float, `s` a
// text (the rest of the line, possibly empty); lines that fit none are skipped, a later line for
// a key replaces an earlier one. Any key may appear; the manager reads ACCOUNT_LEVEL_KEY,
// BOAT_LEVEL_KEY, PLAYER_POS_X_KEY, PLAYER_POS_Z_KEY and the lists MODIFIERS_KEY and CURRENCIES_KEY.
// Whatever the store holds, Load never crashes and gives every kind of both enumerations, and
// saving that record and loading it again gives it back.

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/managers/SaveGameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// One scene for the whole run: building a scene per input would cost more than the load itself.
struct World {
    engine::Scene scene;
    engine::GameObject& player = scene.CreateGameObject("submarine");
    game::SaveGameManager& saves = scene.CreateGameObject("saves").AddComponent<game::SaveGameManager>();

    World() {
        player.transform().SetPosition({3.0f, 1.0f, -4.0f});
        saves.SetPlayerTransform(&player);
    }
};

template <class T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, fault] = std::from_chars(text.data(), end, value);
    return fault == std::errc() && ptr == end;
}

void ApplyLine(std::string_view line, engine::PreferenceStore& store) {
    const size_t keyEnd = line.find(' ');
    if (keyEnd == std::string_view::npos || keyEnd == 0 || line.size() < keyEnd + 3 || line[keyEnd + 2] != ' ') return;
    const std::string_view key = line.substr(0, keyEnd);
    const std::string_view value = line.substr(keyEnd + 3);
    switch (line[keyEnd + 1]) {
    case 'i':
        if (int32_t number = 0; ParseWhole(value, number)) store.SetInt(key, number);
        break;
    case 'f':
        // The store refuses NaN by contract; a NaN can never be stored, so it is no input to test.
        if (float number = 0.0f; ParseWhole(value, number) && !std::isnan(number)) store.SetFloat(key, number);
        break;
    case 's':
        store.SetString(key, value);
        break;
    default:
        break;
    }
}

template <class Map> bool KindsRunFromZero(const Map& map, size_t enumerationSize) {
    if (map.size() < enumerationSize) return false;
    int32_t expected = 0;
    for (const auto& entry : map) {
        if (entry.first != expected++) return false;
    }
    return true;
}

template <class Map> bool AllEqual(const Map& map, typename Map::mapped_type value) {
    for (const auto& entry : map) {
        if (entry.second != value) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    static World* world = new World(); // never freed: it must outlive every input, up to exit
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ApplyLine(text.substr(start, end - start), store);
        start = end + 1;
    }

    world->saves.SetStore(&store);
    const game::PlayerStatsData loaded = world->saves.Load();
    const size_t currencyKinds = game::EnumNames<game::CurrencyEnum>::Entries.size();
    const size_t modifierKinds = game::EnumNames<game::ModifiersEnum>::Entries.size();
    fuzz::Check(KindsRunFromZero(loaded.CurrencyData(), currencyKinds), "every currency kind from 0 up is present");
    fuzz::Check(KindsRunFromZero(loaded.ModifiersData(), modifierKinds), "every modifier kind from 0 up is present");
    // A list key that holds no text (absent, or a number) is a new player's list.
    if (store.KindOf("CURRENCIES_KEY") != engine::PreferenceKind::String) {
        fuzz::Check(loaded.CurrencyData().size() == currencyKinds && AllEqual(loaded.CurrencyData(), uint64_t{0}),
                    "no stored currencies: every balance is 0");
    }
    if (store.KindOf("MODIFIERS_KEY") != engine::PreferenceKind::String) {
        fuzz::Check(loaded.ModifiersData().size() == modifierKinds && AllEqual(loaded.ModifiersData(), int32_t{1}),
                    "no stored modifiers: every level is 1");
    }

    world->saves.Save(loaded);
    const game::PlayerStatsData again = world->saves.Load();
    fuzz::Check(again.AccountLevel() == loaded.AccountLevel() && again.BoatLevel() == loaded.BoatLevel(),
                "levels survive a save and load");
    fuzz::Check(again.CurrencyData() == loaded.CurrencyData(), "balances survive a save and load");
    fuzz::Check(again.ModifiersData() == loaded.ModifiersData(), "modifier levels survive a save and load");
    fuzz::Check(again.PlayerPosition() == engine::Vector2(3.0f, -4.0f), "Save writes the live submarine position");
    world->saves.SetStore(nullptr);
    return 0;
}
