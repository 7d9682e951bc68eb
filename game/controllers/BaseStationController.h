#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/controllers/CargoController.h"
#include "game/data-assets/FishCurrencyData.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

class CargoModel;
class CargoPoolManager;
class FisherController;
class GARemoteConfigs;
class PlayerStatsData;
struct RemoteConfigs;
class SubSubmarineModel;

/// The base station: the player's submarine is healed here and unloads its hold, catcher boats and
/// cargo runners hand over what they bring, and every currency is credited; a delivery plays the
/// station's rise-and-regrow animation. It launches as many cargo runners as the Delivers upgrade
/// allows, sends the earliest waiting runner whenever the player's hold carries something it can
/// take, and shows an interstitial advert on the player's arrival when the advert timing allows.
class BaseStationController : public engine::Component {
public:
    /// Raised after a helper's load was credited, with what was credited (never empty): a runner's
    /// catches, then a catcher boat's.
    engine::Event<const std::vector<FishCurrencyData>&> RunnerDeliveredAction;
    engine::Event<const std::vector<FishCurrencyData>&> CatcherDeliveredAction;

    /// Decorative object that rises and regrows after a delivery; read at set-up.
    void SetAnimObject(engine::GameObject* animObject) { _animObject = animObject; }
    void SetAnimParticles(engine::ParticleSystem* particles) { _animParticles = particles; }
    void SetCargoPool(CargoPoolManager* cargoPool) { _cargoPool = cargoPool; }
    /// The player's hold; set before set-up.
    void SetPlayerCargoController(CargoController* cargoController) { _playerCargoController = cargoController; }
    /// Where the advert timings come from; set before set-up.
    void SetRemoteConfigs(GARemoteConfigs* remoteConfigs) { _remoteConfigs = remoteConfigs; }
    /// World height (y) the decorative object rises to.
    void SetFinalHight(float hight) { _finalHight = hight; }
    void SetMovementAnimTime(float seconds) { _movementAnimTime = seconds; }
    void SetScaleAnimTime(float seconds) { _scaleAnimTime = seconds; }

    /// True while the delivery animation runs.
    bool IsInAnimation() const { return _isInAnimation; }
    /// Runners launched so far, and the load each could carry at the last launch.
    int32_t CurrentBots() const { return _currentBots; }
    int32_t MaxDeliverCargo() const { return _maxDeliverCargo; }
    /// Runners inside the station's volume, earliest arrival first.
    const std::vector<CargoModel*>& CurrentDelivers() const { return _currentDelivers; }
    /// Seconds since the advert timer last restarted, and whether interstitials may show yet.
    float CurrentTime() const { return _currentTime; }
    bool CanShowInts() const { return _canShowInts; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// Examines the entering collider in order; only the first kind of visitor that matches acts.
    void OnTriggerEnter(engine::Collider& other) override;
    /// A runner leaving the volume is no longer waiting.
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnPlayerEntered(FisherController& fisher);
    void OnCargoInfoUpdated(const CargoMap& data, int32_t max);
    void OnCargoCountDataLoaded(const PlayerStatsData& data);
    void OnConfigsReloaded(const RemoteConfigs& configs);
    void OnRewardStarted();
    void CheckForDeliver();
    void StartAnimation();
    engine::Routine DelayCor(int32_t startSeconds);

    engine::GameObject* _animObject = nullptr;
    engine::ParticleSystem* _animParticles = nullptr;
    CargoPoolManager* _cargoPool = nullptr;
    CargoController* _playerCargoController = nullptr;
    GARemoteConfigs* _remoteConfigs = nullptr;
    float _finalHight = 20.0f;
    float _movementAnimTime = 20.0f;
    float _scaleAnimTime = 10.0f;
    float _initialScale = 1.0f;
    float _initialHight = 0.0f;
    float _currentTime = 0.0f;
    bool _isInAnimation = false;
    bool _canShowInts = false;
    int32_t _currentBots = 0;
    int32_t _maxDeliverCargo = 0;
    int32_t _intReloadTime = 150;
    int32_t _intStartTime = 0;
    std::vector<CargoModel*> _currentDelivers;
};

} // namespace game
