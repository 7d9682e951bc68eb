#pragma once

#include "engine/core/Math.h"
#include "game/world/SpendingWorld.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Joystick;
class Scene;
class Text;
} // namespace engine

namespace game {

class AdsManager;
class BaseFishModel;
class BaseStationController;
class BigFishModel;
class CameraSwitchController;
class CargoController;
class CargoPoolManager;
class DailyGiftManager;
class ClawsPoolManager;
class FishManager;
class LevelWallController;
class FisherController;
class FlyingCurrency;
class GARemoteConfigs;
class PlayerHealthController;
class ProgressMomentsController;
class ScreenLayoutController;
class RewardUIController;
class SettingsManager;
class SettingsUIController;
class SeaBedModel;
class StatsManager;
class SubStationController;
class SubSubmarinesPoolManager;
class TopWarningsUIController;
class SubmarineController;

/// What the world builder made, for those that drive or watch the world from outside the scene's
/// own wiring: the command's autoplayer and report, the window, whole-world tests.
struct World {
    engine::GameObject* submarine = nullptr;
    SubmarineController* submarineController = nullptr;
    FisherController* fisher = nullptr;
    CargoController* cargo = nullptr;
    PlayerHealthController* health = nullptr;
    BaseStationController* station = nullptr;
    engine::Vector3 stationPosition{0.0f};
    engine::Joystick* joystick = nullptr;
    engine::Text* cargoText = nullptr;
    engine::Camera* idleCamera = nullptr;
    engine::Camera* runCamera = nullptr;
    CameraSwitchController* cameraSwitch = nullptr;
    engine::Camera* mainCamera = nullptr; ///< follows the shown camera; displays project through it
    StatsManager* stats = nullptr;
    std::vector<FishManager*> fishManagers;
    std::vector<BaseFishModel*> fish;
    std::vector<BigFishModel*> bigFish;
    std::vector<LevelWallController*> walls;
    AdsManager* ads = nullptr;
    GARemoteConfigs* remoteConfigs = nullptr;
    SpendingWorld spending;
    SeaBedModel* seaBed = nullptr; ///< the floor's height, for what sits on it or shades it
    ClawsPoolManager* clawsPool = nullptr; ///< shared by the submarine and the catcher boats
    CargoPoolManager* runners = nullptr;
    SubStationController* catcherStation = nullptr; ///< null in a sea without one
    SubSubmarinesPoolManager* catchers = nullptr;
    FlyingCurrency* flyingCoins = nullptr; ///< the delivery's coins flying to the Soft counter
    ProgressMomentsController* moments = nullptr; ///< raises level-ups and purchases for their feedback
    ScreenLayoutController* layout = nullptr;     ///< places the interface for the screen's shape
    TopWarningsUIController* topWarnings = nullptr;
    DailyGiftManager* dailyGift = nullptr;
    RewardUIController* rewardOffer = nullptr;
    SettingsManager* settings = nullptr;          ///< the player's settings, in effect and kept
    SettingsUIController* settingsUI = nullptr;   ///< the settings panel
};

} // namespace game
