/*
 * Converts the progress record to JSON text and back. Writing walks both maps and turns each kind
 * into a key with KindName; reading hands Convert to ParseAndConvert, and KindFromName turns the
 * keys back, so those two must agree on the key format. Convert fills a local record and leaves by
 * JsonFieldError on a bad field, so a half-filled record is never returned.
 */
#include "game/data/PlayerStatsJson.h"

#include "game/enums/CurrencyEnum.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/utils/JsonFields.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

using namespace json_fields;
using OrderedJson = nlohmann::ordered_json;

// Numbered kinds beyond the enumerations are kept, within reason: the stored lists grow to reach them.
constexpr int32_t MaxKind = PlayerStatsData::MaxKind;

template <NamedEnum E> std::string KindName(int32_t kind) {
    const std::string_view name = ToString(static_cast<E>(kind));
    return name.empty() ? std::to_string(kind) : std::string(name);
}

// A member name, or a decimal number for kinds a newer or older game wrote.
template <NamedEnum E> int32_t KindFromName(const std::string& name, const std::string& path) {
    if (const std::optional<E> kind = FromString<E>(name)) return static_cast<int32_t>(*kind);
    int32_t number = -1;
    const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The end check refuses trailing text: "12x" parses as 12 but stops before the x. A number
    // that also has a name is accepted, so both spellings lead to the same map entry.
    if (fault != std::errc() || end != name.data() + name.size() || number < 0 || number > MaxKind) {
        throw JsonFieldError{Member(path, name), "a known kind name or a number from 0 to " + std::to_string(MaxKind)};
    }
    return number;
}

// The store keeps each map as a list by position, so every kind up to the highest must be there:
// the enumeration's members and any gap below a higher numbered kind take `defaultValue`.
template <NamedEnum E, class Map> void FillKinds(Map& map, typename Map::mapped_type defaultValue) {
    // The map is sorted, so its last key is the highest kind. With 4 members and a stored kind 9,
    // last goes from 3 to 9 and the missing kinds among 0 to 8 are added; try_emplace leaves
    // loaded values alone. MaxKind bounds the growth.
    int32_t last = static_cast<int32_t>(EnumNames<E>::Entries.size()) - 1;
    if (!map.empty()) last = std::max(last, map.rbegin()->first);
    for (int32_t kind = 0; kind <= last; ++kind)
        map.try_emplace(kind, defaultValue);
}

int32_t Level(const Json& object, std::string_view key, const std::string& path) {
    const int32_t level = Int32(object, key, path);
    if (level < 0) throw JsonFieldError{Member(path, key), "a level of 0 or more"};
    return level;
}

PlayerStatsData Convert(const Json& root) {
    RequireObject(root, "");
    PlayerStatsData data;
    data.SetAccountLevel(Level(root, "AccountLevel", ""));
    data.SetBoatLevel(Level(root, "BoatLevel", ""));
    const Json& position = Array(root, "PlayerPosition", "");
    if (position.size() != 2) throw JsonFieldError{"PlayerPosition", "an array of two numbers [x, z]"};
    data.SetPlayerPosition({ToFloat(position[0], "PlayerPosition[0]"), ToFloat(position[1], "PlayerPosition[1]")});
    // The value is read and dropped, so the returned record keeps MaxExp at 0 until a caller sets
    // it.
    if (root.contains("MaxExp")) UInt64(root, "MaxExp", "");

    for (const auto& [name, amount] : Object(root, "Currencies", "").items()) {
        const int32_t kind = KindFromName<CurrencyEnum>(name, "Currencies");
        data.CurrencyData()[kind] = ToUInt64(amount, Member("Currencies", name));
    }
    const Json& modifiers = Object(root, "Modifiers", "");
    for (const auto& entry : modifiers.items()) {
        const int32_t kind = KindFromName<ModifiersEnum>(entry.key(), "Modifiers");
        data.ModifiersData()[kind] = Level(modifiers, entry.key(), "Modifiers");
    }
    // Filling must follow both loops, because it depends on the highest kind loaded. The defaults
    // match what CurrencyAmount and ModifierLevel return for a missing kind.
    FillKinds<CurrencyEnum>(data.CurrencyData(), uint64_t{0});
    FillKinds<ModifiersEnum>(data.ModifiersData(), int32_t{1});
    return data;
}

} // namespace

std::string PlayerStatsToJson(const PlayerStatsData& data) {
    OrderedJson root;
    root["AccountLevel"] = data.AccountLevel();
    root["BoatLevel"] = data.BoatLevel();
    root["PlayerPosition"] = {data.PlayerPosition().x, data.PlayerPosition().y};
    root["MaxExp"] = data.MaxExp();
    // Starting from an explicit object makes an empty map come out as {}; a default-constructed
    // value would be written as null.
    OrderedJson currencies = OrderedJson::object();
    for (const auto& [kind, amount] : data.CurrencyData())
        currencies[KindName<CurrencyEnum>(kind)] = amount;
    root["Currencies"] = std::move(currencies);
    OrderedJson modifiers = OrderedJson::object();
    for (const auto& [kind, level] : data.ModifiersData())
        modifiers[KindName<ModifiersEnum>(kind)] = level;
    root["Modifiers"] = std::move(modifiers);
    return root.dump();
}

std::optional<PlayerStatsData> PlayerStatsFromJson(std::string_view text, std::string_view sourceName,
                                                   std::string& error) {
    return ParseAndConvert(text, sourceName, error, Convert);
}

} // namespace game
