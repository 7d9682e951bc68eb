#pragma once

#include "engine/core/Math.h"
#include "game/data-assets/AttackFishAreaSO.h"
#include "game/data-assets/BigFishAreaSO.h"
#include "game/data-assets/BotAreaSO.h"
#include "game/data-assets/CurrencySO.h"
#include "game/data-assets/FishAreaSO.h"
#include "game/data-assets/LevelsExpSO.h"
#include "game/ui/ExtraLevelPriceData.h"
#include "game/data-assets/BlackMarketBoatDataSO.h"
#include "game/data-assets/BlackMarketMaxLevelSO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// How a kind looks: a mesh of the backend's library, its colour and its size in scene units.
struct ContentLook {
    std::string mesh;
    engine::Vector4 color{1.0f};
    float size = 1.0f;
};

/// Which fish model a catchable kind uses.
enum class FishBehaviour { Simple, Escape, Attack };

/// A catchable fish kind: its data asset (an AttackFishAreaSO for attacking fish), shared by every
/// fish of the kind, and its look.
struct FishKindContent {
    std::string id;
    FishBehaviour behaviour = FishBehaviour::Simple;
    std::shared_ptr<FishAreaSO> data;
    ContentLook look;
    float colliderRadius = 0.5f; ///< scene units
    float attackRadius = 0.0f;   ///< attacking fish: radius of the attack volume, scene units
};

/// A big fish kind: it roams a circle and is never caught.
struct BigFishKindContent {
    std::string id;
    std::shared_ptr<BigFishAreaSO> data;
    ContentLook look;
};

/// One group of fish around a centre, looked after by one fish manager.
struct FishGroupContent {
    std::string name;
    engine::Vector3 center{0.0f};
    bool canRespawn = true;
    std::vector<std::pair<std::string, int32_t>> fish; ///< kind id and count, in spawn order
};

/// A big fish roaming the circle of its kind's radius around a centre.
struct BigFishContent {
    std::string kind;
    engine::Vector3 center{0.0f};
    float startAngle = 0.0f; ///< degrees
};

/// A camera's place and view.
struct CameraContent {
    engine::Vector3 offset{0.0f}; ///< from the submarine, scene units
    engine::Vector3 eulerDegrees{0.0f};
    float fieldOfView = 60.0f;
};

/// A wall between areas, open from an account level on, with the camera that shows it opening.
struct WallContent {
    int32_t openLevel = 1;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f}; ///< scene units along x, y and z
    CameraContent camera;       ///< placed from the wall's centre
};

/// An area of the sea floor: the rectangle it covers and the bed it has there.
struct AreaContent {
    std::string name;
    engine::Vector2 min{0.0f};        ///< lowest x and z, scene units
    engine::Vector2 max{0.0f};        ///< highest x and z
    std::string floorMesh;            ///< a floor style of the game's art, e.g. "floor_reef"
    engine::Vector4 floorColor{1.0f}; ///< tint over the style's own colours
    float relief = 60.0f;             ///< how tall the floor's relief is drawn, scene units
};

/// The catcher-boat station and the spots its boats fish at.
struct CatcherStationContent {
    engine::Vector3 position{0.0f};
    float triggerRadius = 5.0f; ///< the player entering it opens the boats shop
    std::vector<engine::Vector3> fishingSpots;
};

/// A place in the sea that opens a screen when the submarine swims in.
struct SpendingPlaceContent {
    engine::Vector3 position{0.0f};
    float triggerRadius = 5.0f; ///< scene units
};

/// A farm: its kind (1 or 2, which picks its formulas and upgrades) and its place.
struct FarmContent {
    int32_t kind = 1;
    SpendingPlaceContent place;
};

/// What the black market sells: the boat upgrade's prices and pictures by boat level, and the caps
/// of every extra upgrade it sells, per boat level.
struct BlackMarketContent {
    std::vector<BlackMarketBoatDataSO> boats;
    std::vector<BlackMarketMaxLevelSO> maxLevels;
};

/// A kind of helper boat: its data asset (Speed in units a second, AreaRadius as its search
/// distance), the radius of its trigger volume and its look.
struct HelperBoatContent {
    BotAreaSO data;
    float triggerRadius = 2.0f; ///< a runner's touch, a catcher's catching range; scene units
    ContentLook look;
};

/// The layout of the sea: where everything stands, and the numbers authored on the scene objects.
struct WorldLayoutContent {
    float floorSize = 400.0f; ///< the square sea floor's side, scene units
    engine::Vector3 submarineStart{0.0f};
    float cameraSwitchThreshold = 1.0f;  ///< speed at or below which the idle camera shows
    float catchingCapsuleScale = 550.0f; ///< scale of the object carrying the catching capsule
    float hullRadius = 1.2f;
    int32_t clawPoolSize = 4;
    int32_t healthBarPoolSize = 6;
    engine::Vector3 stationPosition{0.0f};
    float stationTriggerRadius = 6.0f;
    std::string stationLabel = "Home base"; ///< the name on the station's sign; empty shows none
    CameraContent idleCamera;
    CameraContent runCamera;
    std::vector<FishGroupContent> fishGroups;
    std::vector<BigFishContent> bigFish;
    std::vector<WallContent> walls;
    std::vector<AreaContent> areas; ///< empty: one plain floor under the whole sea
    std::optional<CatcherStationContent> catcherStation; ///< none: no catcher boats in this sea
    std::optional<SpendingPlaceContent> blackMarket;     ///< none: no black market in this sea
    int32_t dailyGiftHard = 10; ///< Hard in one daily gift
    std::vector<FarmContent> farms;
};

/// The words the displays show at moments of play.
struct HudTextsContent {
    std::string holdFull = "Hold full! Head home";  ///< while a catch does not fit
    std::string delivered = "Cargo delivered!";     ///< after a delivery
    std::string death = "Your submarine sank!";     ///< when the submarine is lost
};

/// Everything in content/, read and checked.
struct GameContent {
    LevelsExpSO levelsExp;
    std::string priceTableText; ///< the price table as authored; the stats manager reads and reports it
    std::string priceTableName;
    std::vector<CurrencySO> currencies;
    std::vector<FishKindContent> fishKinds;
    std::vector<BigFishKindContent> bigFishKinds;
    WorldLayoutContent world;
    HelperBoatContent runner;  ///< the cargo runners
    HelperBoatContent catcher; ///< the catcher boats
    HudTextsContent texts;
    BlackMarketContent blackMarket;

    const FishKindContent* FindFishKind(const std::string& id) const;
    const BigFishKindContent* FindBigFishKind(const std::string& id) const;
    /// The icon of a currency kind, or null when currencies.json gives it none.
    const CurrencySO* FindCurrency(CurrencyEnum type) const;
};

} // namespace game
