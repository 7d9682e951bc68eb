/*
 * Turns the texts of the content files into one GameContent, checking values as they are read.
 * LoadGameContent fetches all the texts, and ReadGameContent converts them in a fixed order: the
 * fish come before the world, because the world's groups and big fish are checked against the
 * kinds already stored. A converter stops at the first bad value by throwing a JsonFieldError with
 * the field's place and what was expected there. ReadPart turns the outcome of one part into a
 * bool, and the first false ends the reading with no content returned.
 */
#include "game/world/ContentReader.h"

#include "game/art/FloorStyles.h"
#include "game/art/IconCatalogue.h"
#include "game/art/MeshCatalogue.h"
#include "game/enums/AreaObjectEnum.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/utils/JsonFields.h"
#include "game/world/ContentFiles.h"
#include "game/world/LevelsExpReader.h"

namespace game {
namespace {

using namespace json_fields;

// Each name has two uses: LoadGameContent opens the file by it, and the readers receive it next to
// `error`.
constexpr const char* LevelsExpFile = "levels-exp.json";
constexpr const char* PriceTableFile = "price-table.json";
constexpr const char* CurrenciesFile = "currencies.json";
constexpr const char* FishFile = "fish.json";
constexpr const char* WorldFile = "world.json";
constexpr const char* HelpersFile = "helpers.json";
constexpr const char* BlackMarketFile = "black-market.json";

// What the game is built to hold; each is far beyond what a playable sea needs, and near none a
// start takes long or memory runs out.
constexpr int32_t MaxClawPoolSize = 256;
constexpr int32_t MaxHealthBarPoolSize = 1024;
constexpr int32_t MaxFishInTheSea = 100000;
constexpr int32_t MaxOpenLevel = 10000; // the camera switch keeps one entry per wall level
constexpr float MaxFloorSize = 4000.0f; // the navigation mesh takes seconds to build at this size
// The extra upgrades have formulas up to this boat level; a boat beyond it would lose them.
constexpr int32_t MaxBoatLevel = 4;
constexpr int32_t MaxModifierCap = 100000;

// The size is checked before the elements are read, so a short array never gets as far as
// value[2]. Each number is read with its own element's place, so a bad one can be told from its
// neighbours.
engine::Vector3 Vector3Of(const Json& object, std::string_view key, const std::string& path) {
    const Json& value = Array(object, key, path);
    const std::string place = Member(path, key);
    if (value.size() != 3) throw JsonFieldError{place, "an array of three numbers [x, y, z]"};
    return {ToFloat(value[0], Element(place, 0)), ToFloat(value[1], Element(place, 1)),
            ToFloat(value[2], Element(place, 2))};
}

// A channel out of range is refused, not clamped: 0 and 1 pass, while 1.2 as the third number
// throws with the place of element 2. All four numbers must be given, alpha included.
engine::Vector4 ColorOf(const Json& object, std::string_view key, const std::string& path) {
    const Json& value = Array(object, key, path);
    const std::string place = Member(path, key);
    if (value.size() != 4) throw JsonFieldError{place, "an array of four numbers [r, g, b, a] from 0 to 1"};
    engine::Vector4 color(0.0f);
    for (int i = 0; i < 4; ++i) {
        color[i] = ToFloat(value[static_cast<size_t>(i)], Element(place, static_cast<size_t>(i)));
        if (color[i] < 0.0f || color[i] > 1.0f)
            throw JsonFieldError{Element(place, static_cast<size_t>(i)), "a number from 0 to 1"};
    }
    return color;
}

// Matches the value by its name in the file, not by a number. `what` opens the message, so "a
// currency" with an unknown name X reads "a currency name (not 'X')".
template <NamedEnum E> E EnumOf(const Json& object, std::string_view key, const std::string& path, const char* what) {
    const std::string name = String(object, key, path);
    if (const std::optional<E> value = FromString<E>(name)) return *value;
    throw JsonFieldError{Member(path, key), std::string(what) + " name (not '" + name + "')"};
}

// Zero fails here and passes NonNegativeFloat. The radii go through this one, while a fish's
// speed, its delays and an area's relief may be 0.
float PositiveFloat(const Json& object, std::string_view key, const std::string& path) {
    const float value = Float(object, key, path);
    if (value <= 0.0f) throw JsonFieldError{Member(path, key), "a number above 0"};
    return value;
}

float NonNegativeFloat(const Json& object, std::string_view key, const std::string& path) {
    const float value = Float(object, key, path);
    if (value < 0.0f) throw JsonFieldError{Member(path, key), "a number of 0 or more"};
    return value;
}

// Takes the object that owns the look, not the look itself, as the key is the same for fish, big
// fish and helper boats. An unknown mesh name is refused here, with its place, instead of being
// carried into the content.
ContentLook LookOf(const Json& object, const std::string& path) {
    const Json& look = Object(object, "Look", path);
    const std::string place = Member(path, "Look");
    std::string mesh = String(look, "Mesh", place);
    if (!art::HasMesh(mesh)) throw JsonFieldError{Member(place, "Mesh"), "a mesh the game has (not '" + mesh + "')"};
    return {std::move(mesh), ColorOf(look, "Color", place), PositiveFloat(look, "Size", place)};
}

// Keeps the order of the file. A type listed twice is stored twice, and FindCurrency then returns
// the earlier entry.
std::vector<CurrencySO> ConvertCurrencies(const Json& root) {
    std::vector<CurrencySO> icons;
    const Json& list = Array(root, "Currencies", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = Element("Currencies", i);
        const CurrencyEnum type = EnumOf<CurrencyEnum>(list[i], "Type", path, "a currency");
        std::string sprite = String(list[i], "CurrencySprite", path);
        if (!art::HasSprite(sprite))
            throw JsonFieldError{Member(path, "CurrencySprite"), "an icon the game has (not '" + sprite + "')"};
        icons.push_back({type, std::move(sprite)});
    }
    return icons;
}

// Fills the numbers that all three behaviours share, through the base type, so `data` may be an
// attack fish's data too. Rewards are appended, which is why it needs freshly made data.
void ReadFishNumbers(const Json& entry, const std::string& path, FishAreaSO& data) {
    data.Type = EnumOf<AreaObjectEnum>(entry, "Type", path, "a fish type");
    data.Speed = NonNegativeFloat(entry, "Speed", path);
    data.AreaRadius = PositiveFloat(entry, "AreaRadius", path);
    data.SpawnDelayMin = NonNegativeFloat(entry, "SpawnDelayMin", path);
    data.SpawnDelayMax = NonNegativeFloat(entry, "SpawnDelayMax", path);
    // Equal limits pass: 3 and 3 is a valid pair, while 5 and 3 throws. The error is placed at the
    // maximum, though either number may be the wrong one; the scales below follow the same rule.
    if (data.SpawnDelayMax < data.SpawnDelayMin)
        throw JsonFieldError{Member(path, "SpawnDelayMax"), "a number of SpawnDelayMin or more"};
    data.Health = PositiveFloat(entry, "Health", path);
    data.MinScale = PositiveFloat(entry, "MinScale", path);
    data.MaxScale = PositiveFloat(entry, "MaxScale", path);
    if (data.MaxScale < data.MinScale) throw JsonFieldError{Member(path, "MaxScale"), "a number of MinScale or more"};
    data.Weight = Int32(entry, "Weight", path);
    if (data.Weight <= 0) throw JsonFieldError{Member(path, "Weight"), "a positive 32-bit integer"};
    data.Exp = Int32(entry, "Exp", path);
    if (data.Exp < 0) throw JsonFieldError{Member(path, "Exp"), "a 32-bit integer of 0 or more"};
    // The array must be there but may be empty, which leaves the fish without rewards. A reward of
    // 0 passes, and a currency named twice gives two entries.
    const Json& rewards = Array(entry, "Currencies", path);
    for (size_t k = 0; k < rewards.size(); ++k) {
        const std::string place = Element(Member(path, "Currencies"), k);
        FishCurrencyData reward{EnumOf<CurrencyEnum>(rewards[k], "Currency", place, "a currency"),
                                Int32(rewards[k], "Value", place)};
        if (reward.Value < 0) throw JsonFieldError{Member(place, "Value"), "a 32-bit integer of 0 or more"};
        data.CurrencyData.push_back(reward);
    }
}

// Stores each kind as soon as it is complete, so the search for a used id sees all the earlier
// entries. Ordinary and big kinds are searched separately, so the same id may stand once in each
// list.
void ConvertFish(const Json& root, GameContent& content) {
    const Json& kinds = Array(root, "FishKinds", "");
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string path = Element("FishKinds", i);
        FishKindContent kind;
        kind.id = String(kinds[i], "Id", path);
        if (content.FindFishKind(kind.id))
            throw JsonFieldError{Member(path, "Id"), "an id not used before (not '" + kind.id + "')"};
        const std::string behaviour = String(kinds[i], "Behaviour", path);
        // The behaviour decides which data type is made, so it is read before the shared numbers.
        // Damage, PursuitDelayTime and AttackRadius are asked for in the Attack branch alone; the
        // other kinds can leave them out.
        if (behaviour == "Simple") {
            kind.behaviour = FishBehaviour::Simple;
            kind.data = std::make_shared<FishAreaSO>();
        } else if (behaviour == "Escape") {
            kind.behaviour = FishBehaviour::Escape;
            kind.data = std::make_shared<FishAreaSO>();
        } else if (behaviour == "Attack") {
            kind.behaviour = FishBehaviour::Attack;
            // Held under its own type until the attack fields are set, because kind.data also
            // takes the plain FishAreaSO and does not show them.
            auto attack = std::make_shared<AttackFishAreaSO>();
            attack->Damage = Int32(kinds[i], "Damage", path);
            if (attack->Damage < 0) throw JsonFieldError{Member(path, "Damage"), "a 32-bit integer of 0 or more"};
            attack->PursuitDelayTime = NonNegativeFloat(kinds[i], "PursuitDelayTime", path);
            kind.attackRadius = PositiveFloat(kinds[i], "AttackRadius", path);
            kind.data = std::move(attack);
        } else {
            throw JsonFieldError{Member(path, "Behaviour"), "Simple, Escape or Attack (not '" + behaviour + "')"};
        }
        // kind.data can be dereferenced here, since each branch above has either set it or thrown.
        // A new behaviour must do the same.
        ReadFishNumbers(kinds[i], path, *kind.data);
        kind.colliderRadius = PositiveFloat(kinds[i], "ColliderRadius", path);
        kind.look = LookOf(kinds[i], path);
        content.fishKinds.push_back(std::move(kind));
    }
    const Json& big = Array(root, "BigFishKinds", "");
    for (size_t i = 0; i < big.size(); ++i) {
        const std::string path = Element("BigFishKinds", i);
        BigFishKindContent kind;
        kind.id = String(big[i], "Id", path);
        if (content.FindBigFishKind(kind.id))
            throw JsonFieldError{Member(path, "Id"), "an id not used before (not '" + kind.id + "')"};
        // A big fish has just a type, a speed, an area radius and a look; no health, weight or
        // rewards are read for it.
        kind.data = std::make_shared<BigFishAreaSO>();
        kind.data->Type = EnumOf<AreaObjectEnum>(big[i], "Type", path, "a fish type");
        kind.data->Speed = NonNegativeFloat(big[i], "Speed", path);
        kind.data->AreaRadius = PositiveFloat(big[i], "AreaRadius", path);
        kind.look = LookOf(big[i], path);
        content.bigFishKinds.push_back(std::move(kind));
    }
}

// Used for the submarine's two cameras and for the camera of each wall. The parts of a braced list
// are evaluated from left to right, so with several bad fields the Offset is reported first.
CameraContent CameraOf(const Json& object, std::string_view key, const std::string& path) {
    const Json& camera = Object(object, key, path);
    const std::string place = Member(path, key);
    return {Vector3Of(camera, "Offset", place), Vector3Of(camera, "Euler", place),
            PositiveFloat(camera, "FieldOfView", place)};
}

// The second number is a z, but it is stored in the vector's `y`. Code that reads an area's
// corners has to take `y` as z.
engine::Vector2 Vector2Of(const Json& object, std::string_view key, const std::string& path) {
    const Json& value = Array(object, key, path);
    const std::string place = Member(path, key);
    if (value.size() != 2) throw JsonFieldError{place, "an array of two numbers [x, z]"};
    return {ToFloat(value[0], Element(place, 0)), ToFloat(value[1], Element(place, 1))};
}

// "floor_sand, floor_reef or ...": the floor styles the game has, for a message.
std::string FloorStyleNames() {
    std::string names;
    const auto styles = art::FloorStyles();
    // The separator goes in front of each name: nothing before the first, " or " before the last
    // and a comma before the others. Names a, b and c give "a, b or c", and a single style gives
    // its name alone.
    for (size_t i = 0; i < styles.size(); ++i)
        names += (i == 0 ? "" : i + 1 == styles.size() ? " or " : ", ") + std::string(styles[i].mesh);
    return names;
}

// The optional areas of the sea floor, each with a floor style of the game's own.
void ConvertAreas(const Json& root, WorldLayoutContent& world) {
    // Leaving the key out is the way to have no areas. Once the key is there, its entries are
    // checked as strictly as any required part.
    if (!root.contains("Areas")) return;
    const Json& areas = Array(root, "Areas", "");
    for (size_t i = 0; i < areas.size(); ++i) {
        const std::string path = Element("Areas", i);
        AreaContent area;
        area.name = String(areas[i], "Name", path);
        area.min = Vector2Of(areas[i], "Min", path);
        area.max = Vector2Of(areas[i], "Max", path);
        // Both sides must have a length: Min [0, 0] with Max [10, 0] is refused because the area
        // has no extent in z.
        if (!(area.max.x > area.min.x && area.max.y > area.min.y))
            throw JsonFieldError{Member(path, "Max"), "a corner beyond Min in both x and z"};
        const Json& floor = Object(areas[i], "Floor", path);
        const std::string place = Member(path, "Floor");
        area.floorMesh = String(floor, "Mesh", place);
        // The mesh is looked up among the floor styles, not with the art::HasMesh test LookOf
        // uses, so a name that is good for a fish is not thereby good for a floor.
        if (art::FindFloorStyle(area.floorMesh) == nullptr)
            throw JsonFieldError{Member(place, "Mesh"), "a floor style (" + FloorStyleNames() + ") (not '" + area.floorMesh + "')"};
        area.floorColor = ColorOf(floor, "Color", place);
        area.relief = NonNegativeFloat(floor, "Relief", place);
        world.areas.push_back(std::move(area));
    }
}

// The displays' words, each optional: what is not given keeps its default.
void ConvertTexts(const Json& root, HudTextsContent& texts) {
    if (!root.contains("Texts")) return;
    const Json& given = Object(root, "Texts", "");
    // Ties each key to the text it replaces, so a further display text needs one more row here and
    // no more code.
    const std::pair<const char*, std::string*> fields[] = {
        {"HoldFull", &texts.holdFull}, {"Delivered", &texts.delivered}, {"Death", &texts.death}};
    for (const auto& [key, text] : fields) {
        if (given.contains(key)) *text = String(given, key, "Texts");
    }
}

// Needs content.fishKinds and content.bigFishKinds filled by ConvertFish; with empty lists the
// first fish entry would be refused as unknown. It fills content.texts besides content.world.
void ConvertWorld(const Json& root, GameContent& content) {
    WorldLayoutContent& world = content.world;
    world.floorSize = PositiveFloat(root, "FloorSize", "");
    // The limit itself passes: 4000 is accepted and 4000.5 is not. The cast to int keeps the
    // decimals, as in "4000.000000", out of the message.
    if (world.floorSize > MaxFloorSize) {
        throw JsonFieldError{"FloorSize", "a number above 0 up to " + std::to_string(static_cast<int>(MaxFloorSize))};
    }
    const Json& submarine = Object(root, "Submarine", "");
    world.submarineStart = Vector3Of(submarine, "Start", "Submarine");
    world.cameraSwitchThreshold = NonNegativeFloat(submarine, "CameraSwitchThreshold", "Submarine");
    world.catchingCapsuleScale = PositiveFloat(submarine, "CatchingCapsuleScale", "Submarine");
    world.hullRadius = PositiveFloat(submarine, "HullRadius", "Submarine");
    world.clawPoolSize = Int32InRange(submarine, "ClawPoolSize", "Submarine", 1, MaxClawPoolSize);
    world.healthBarPoolSize = Int32InRange(submarine, "HealthBarPoolSize", "Submarine", 1, MaxHealthBarPoolSize);
    world.idleCamera = CameraOf(submarine, "IdleCamera", "Submarine");
    world.runCamera = CameraOf(submarine, "RunCamera", "Submarine");

    ConvertAreas(root, world);
    ConvertTexts(root, content.texts);

    const Json& station = Object(root, "BaseStation", "");
    world.stationPosition = Vector3Of(station, "Position", "BaseStation");
    world.stationTriggerRadius = PositiveFloat(station, "TriggerRadius", "BaseStation");
    // The label is optional, and without it world.stationLabel keeps the value it was made with.
    if (station.contains("Label")) world.stationLabel = String(station, "Label", "BaseStation");

    const Json& groups = Array(root, "FishGroups", "");
    // Declared outside the loop because the limit holds for the whole sea: the total runs on from
    // group to group.
    int32_t fishInTheSea = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::string path = Element("FishGroups", i);
        FishGroupContent group;
        group.name = String(groups[i], "Name", path);
        group.center = Vector3Of(groups[i], "Center", path);
        group.canRespawn = Bool(groups[i], "CanRespawn", path);
        const Json& fish = Array(groups[i], "Fish", path);
        for (size_t k = 0; k < fish.size(); ++k) {
            const std::string place = Element(Member(path, "Fish"), k);
            const std::string kind = String(fish[k], "Kind", place);
            // An unknown kind is caught here with its place in the file. The group keeps the id,
            // not the pointer found, so it does not depend on where the kinds are stored.
            if (!content.FindFishKind(kind))
                throw JsonFieldError{Member(place, "Kind"), "a fish kind of fish.json (not '" + kind + "')"};
            const int32_t count = Int32InRange(fish[k], "Count", place, 0, MaxFishInTheSea);
            // Compares the count with the room left, so the total never goes past the limit: with
            // 99990 fish counted, 10 more fit and 11 are refused.
            if (count > MaxFishInTheSea - fishInTheSea) {
                throw JsonFieldError{Member(place, "Count"), "a count that keeps the whole sea at " +
                                                                 std::to_string(MaxFishInTheSea) + " fish or fewer"};
            }
            fishInTheSea += count;
            // A count of 0 still makes an entry, so users of the list have to expect empty ones.
            group.fish.emplace_back(kind, count);
        }
        world.fishGroups.push_back(std::move(group));
    }
    const Json& big = Array(root, "BigFish", "");
    for (size_t i = 0; i < big.size(); ++i) {
        const std::string path = Element("BigFish", i);
        // All three fields are read before the kind is looked up, so a malformed Center is
        // reported ahead of an unknown Kind.
        BigFishContent fish{String(big[i], "Kind", path), Vector3Of(big[i], "Center", path),
                            Float(big[i], "StartAngle", path)};
        if (!content.FindBigFishKind(fish.kind))
            throw JsonFieldError{Member(path, "Kind"), "a big fish kind of fish.json (not '" + fish.kind + "')"};
        world.bigFish.push_back(std::move(fish));
    }
    const Json& walls = Array(root, "Walls", "");
    for (size_t i = 0; i < walls.size(); ++i) {
        const std::string path = Element("Walls", i);
        WallContent wall;
        wall.openLevel = Int32InRange(walls[i], "OpenLevel", path, 0, MaxOpenLevel);
        wall.center = Vector3Of(walls[i], "Center", path);
        wall.size = Vector3Of(walls[i], "Size", path);
        // Vector3Of accepts numbers of any sign, so the sizes need this test of their own. The
        // error is placed at Size as a whole, not at one element.
        if (wall.size.x <= 0.0f || wall.size.y <= 0.0f || wall.size.z <= 0.0f) {
            throw JsonFieldError{Member(path, "Size"), "three sizes above 0"};
        }
        wall.camera = CameraOf(walls[i], "Camera", path);
        world.walls.push_back(wall);
    }
}

// The optional catcher-boat station of world.json.
void ConvertCatcherStation(const Json& root, WorldLayoutContent& world) {
    if (!root.contains("CatcherStation")) return;
    const Json& station = Object(root, "CatcherStation", "");
    // Filled as a local and moved into the world at the end, so world.catcherStation is set only
    // once every field and spot has passed.
    CatcherStationContent content;
    content.position = Vector3Of(station, "Position", "CatcherStation");
    content.triggerRadius = PositiveFloat(station, "TriggerRadius", "CatcherStation");
    const Json& spots = Array(station, "FishingSpots", "CatcherStation");
    if (spots.empty()) throw JsonFieldError{"CatcherStation.FishingSpots", "at least one spot [x, y, z]"};
    for (size_t i = 0; i < spots.size(); ++i) {
        const std::string place = Element("CatcherStation.FishingSpots", i);
        // A spot is an element of an array and has no key to hand to Vector3Of, so the same check
        // of the shape is made here.
        if (!spots[i].is_array() || spots[i].size() != 3)
            throw JsonFieldError{place, "an array of three numbers [x, y, z]"};
        content.fishingSpots.push_back({ToFloat(spots[i][0], Element(place, 0)),
                                        ToFloat(spots[i][1], Element(place, 1)),
                                        ToFloat(spots[i][2], Element(place, 2))});
    }
    world.catcherStation = std::move(content);
}

// Takes the object that holds the fields itself, so a farm can keep its Kind beside its Position
// and TriggerRadius.
SpendingPlaceContent PlaceOf(const Json& object, const std::string& path) {
    return {Vector3Of(object, "Position", path), PositiveFloat(object, "TriggerRadius", path)};
}

// The optional black market and the farms of world.json.
void ConvertSpendingPlaces(const Json& root, WorldLayoutContent& world) {
    // The two parts are independent: a missing black market must not end the method, because the
    // farms still have to be read.
    if (root.contains("BlackMarket")) world.blackMarket = PlaceOf(Object(root, "BlackMarket", ""), "BlackMarket");
    if (!root.contains("Farms")) return;
    const Json& farms = Array(root, "Farms", "");
    for (size_t i = 0; i < farms.size(); ++i) {
        const std::string path = Element("Farms", i);
        world.farms.push_back({Int32InRange(farms[i], "Kind", path, 1, 2), PlaceOf(farms[i], path)});
    }
}

// Tests a range, so it depends on the order of ModifiersEnum: the extra upgrades must stay
// together between these two, and a value put among them would count as one.
bool IsExtraUpgrade(ModifiersEnum type) {
    return type >= ModifiersEnum::Extra_Speed && type <= ModifiersEnum::Extra_Catching_Radius;
}

// black-market.json: the boat upgrade by boat level and the caps of the extra upgrades.
void ConvertBlackMarket(const Json& root, BlackMarketContent& market) {
    const Json& boats = Array(root, "Boats", "");
    for (size_t i = 0; i < boats.size(); ++i) {
        const std::string path = Element("Boats", i);
        BlackMarketBoatDataSO boat;
        // The entry of a level prices the way up from it, so the last level has none.
        boat.BoatLevel = Int32InRange(boats[i], "BoatLevel", path, 1, MaxBoatLevel - 1);
        // The new entry is stored after this search, so it is compared with the earlier ones and
        // never with itself.
        for (const BlackMarketBoatDataSO& earlier : market.boats) {
            if (earlier.BoatLevel == boat.BoatLevel)
                throw JsonFieldError{Member(path, "BoatLevel"), "a boat level not listed before"};
        }
        boat.SoftPrice = UInt64(boats[i], "SoftPrice", path);
        boat.SecondaryBigPrice = UInt64(boats[i], "SecondaryBigPrice", path);
        boat.BoatSprite = String(boats[i], "BoatSprite", path);
        if (!art::HasSprite(boat.BoatSprite))
            throw JsonFieldError{Member(path, "BoatSprite"), "a picture the game has (not '" + boat.BoatSprite + "')"};
        market.boats.push_back(std::move(boat));
    }
    // The key MaxLevels occurs at two depths: here it lists the upgrades, and inside each of them
    // it lists the caps by boat level.
    const Json& caps = Array(root, "MaxLevels", "");
    for (size_t i = 0; i < caps.size(); ++i) {
        const std::string path = Element("MaxLevels", i);
        BlackMarketMaxLevelSO asset;
        asset.Type = EnumOf<ModifiersEnum>(caps[i], "Type", path, "an upgrade");
        // EnumOf accepts the name of any modifier, so a second check narrows it to the extra
        // upgrades.
        if (!IsExtraUpgrade(asset.Type))
            throw JsonFieldError{Member(path, "Type"), "an extra upgrade, Extra_Speed to Extra_Catching_Radius"};
        for (const BlackMarketMaxLevelSO& earlier : market.maxLevels) {
            if (earlier.Type == asset.Type) throw JsonFieldError{Member(path, "Type"), "an upgrade not listed before"};
        }
        const Json& levels = Array(caps[i], "MaxLevels", path);
        for (size_t k = 0; k < levels.size(); ++k) {
            const std::string place = Element(Member(path, "MaxLevels"), k);
            // The boat level goes up to MaxBoatLevel here, not to one less as in Boats: the last
            // boat has no price for a way up, but it can still have caps.
            const MaxLvls entry{Int32InRange(levels[k], "BoatLevel", place, 1, MaxBoatLevel),
                                Int32InRange(levels[k], "ModifierMaxLevel", place, 0, MaxModifierCap)};
            // Looks within this upgrade only, so different upgrades may each have a cap for boat
            // level 2, but one upgrade may not have two.
            for (const MaxLvls& earlier : asset.MaxLevels) {
                if (earlier.BoatLevel == entry.BoatLevel)
                    throw JsonFieldError{Member(place, "BoatLevel"), "a boat level not listed before"};
            }
            asset.MaxLevels.push_back(entry);
        }
        market.maxLevels.push_back(std::move(asset));
    }
}

// The optional daily gift of world.json.
void ConvertDailyGift(const Json& root, WorldLayoutContent& world) {
    if (!root.contains("DailyGift")) return;
    // Once DailyGift is given, its Hard amount is required. Without the object the method returns
    // above, and world.dailyGiftHard keeps its default.
    world.dailyGiftHard = Int32InRange(Object(root, "DailyGift", ""), "Hard", "DailyGift", 0, 1000000);
}

// The boat lies directly under the root, so its key also serves as the path in errors. Unlike a
// fish, a helper boat must have a speed above 0.
HelperBoatContent HelperBoatOf(const Json& root, const char* key) {
    const Json& boat = Object(root, key, "");
    HelperBoatContent content;
    content.data.Speed = PositiveFloat(boat, "Speed", key);
    content.data.AreaRadius = PositiveFloat(boat, "AreaRadius", key);
    content.triggerRadius = PositiveFloat(boat, "TriggerRadius", key);
    content.look = LookOf(boat, key);
    return content;
}

// The converters return nothing and write straight into the caller's content, so the inner
// function returns true to give ParseAndConvert a value. Whether that value came back is the
// success of the part.
template <class Convert> bool ReadPart(const std::string& text, const char* file, std::string& error, Convert convert) {
    return ParseAndConvert(text, file, error,
                           [&](const Json& root) {
                               convert(root);
                               return true;
                           })
        .has_value();
}

} // namespace

// Searches in file order and returns null when no kind has the id. The pointer leads into
// fishKinds, so adding a kind can leave it dangling; ConvertFish only tests it and lets it go.
const FishKindContent* GameContent::FindFishKind(const std::string& id) const {
    for (const FishKindContent& kind : fishKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

// Works like FindFishKind on the separate list of big kinds, so an id found by one method need not
// be known to the other.
const BigFishKindContent* GameContent::FindBigFishKind(const std::string& id) const {
    for (const BigFishKindContent& kind : bigFishKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

// Returns null for a currency without an entry, so a caller must test the pointer before it reads
// the icon. The list is not required to name every currency.
const CurrencySO* GameContent::FindCurrency(CurrencyEnum type) const {
    for (const CurrencySO& currency : currencies) {
        if (currency.Type == type) return &currency;
    }
    return nullptr;
}

// Builds the result in a local, so a failure halfway returns nothing instead of content that is
// partly filled.
std::optional<GameContent> ReadGameContent(const ContentTexts& texts, std::string& error) {
    GameContent content;
    std::optional<LevelsExpSO> levels = ReadLevelsExp(texts.levelsExp, LevelsExpFile, error);
    if (!levels) return std::nullopt;
    content.levelsExp = std::move(*levels);
    // The price table is passed on as text with its file name and is not parsed here, so success
    // says nothing about its format.
    content.priceTableText = texts.priceTable;
    content.priceTableName = PriceTableFile;
    // The chain stops at the first part that fails, so no later part runs and replaces its
    // message. The order matters as well: moving the world ahead of the fish would make its fish
    // kinds unknown.
    if (!ReadPart(texts.currencies, CurrenciesFile, error,
                  [&](const Json& root) { content.currencies = ConvertCurrencies(root); }) ||
        !ReadPart(texts.fish, FishFile, error, [&](const Json& root) { ConvertFish(root, content); }) ||
        !ReadPart(texts.world, WorldFile, error,
                  [&](const Json& root) {
                      // These four read different keys of the same root. A throw in one skips
                      // those after it, so one run reports one error of the world file.
                      ConvertWorld(root, content);
                      ConvertCatcherStation(root, content.world);
                      ConvertSpendingPlaces(root, content.world);
                      ConvertDailyGift(root, content.world);
                  }) ||
        !ReadPart(texts.helpers, HelpersFile, error, [&](const Json& root) {
            // Both boats are required and have the same fields; just the key differs.
            content.runner = HelperBoatOf(root, "Runner");
            content.catcher = HelperBoatOf(root, "Catcher");
        }) ||
        !ReadPart(texts.blackMarket, BlackMarketFile, error,
                  [&](const Json& root) { ConvertBlackMarket(root, content.blackMarket); })) {
        return std::nullopt;
    }
    return content;
}

// Reads every file before converting any, so a missing last file is reported ahead of a bad value
// in the first.
std::optional<GameContent> LoadGameContent(const std::filesystem::path& dir, std::string& error) {
    ContentTexts texts;
    // Pairs each text with its file name. A new content file needs a row here and a step in
    // ReadGameContent, or its text stays empty or unused.
    const std::pair<std::string*, const char*> files[] = {
        {&texts.levelsExp, LevelsExpFile}, {&texts.priceTable, PriceTableFile}, {&texts.currencies, CurrenciesFile},
        {&texts.fish, FishFile},           {&texts.world, WorldFile},           {&texts.helpers, HelpersFile},
        {&texts.blackMarket, BlackMarketFile}};
    for (const auto& [text, name] : files) {
        std::optional<std::string> read = ReadTextFile(dir / name, error);
        if (!read) return std::nullopt;
        *text = std::move(*read);
    }
    return ReadGameContent(texts, error);
}

} // namespace game
