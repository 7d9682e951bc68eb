#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/data-assets/FishAreaSO.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/models/FishStatus.h"
#include "game/models/GeneralFishData.h"

#include <functional>
#include <vector>

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace game {

class FishHealthbar;
class PlayerStatsData;

/// One catchable fish: wanders around its area centre, loses health while a catcher holds it, and
/// at zero health is reeled into the catcher and hidden until its fish manager calls Init again.
/// Movement is a fixed distance per physics step; the catching drain runs once per rendered frame.
class BaseFishModel : public engine::Component {
protected:
    // What a wandering step and a pass over every fish read come first: beside the component's own flags they
    // end within the model's first 64 bytes, so the step reads one line of the model, not two.
    bool _placed = false; // has its kind and an area centre: Init ran with both
    float _currentSpeed = 0.0f;
    engine::Vector3 _currentTargetVector{0.0f};
    game::FishStatus _fishStatus = game::FishStatus::Free;
    const FishAreaSO* _fishData = nullptr;
    engine::Transform* _target = nullptr;

public:
    /// Raised (with this fish) when catching begins; a handler assigns the health bar.
    engine::Event<BaseFishModel&> CatchingStart;
    /// Raised (with this fish) when catching is broken off.
    engine::Event<BaseFishModel&> CatchingInterrupted;
    /// Raised (with this fish) once when the fish is caught.
    engine::Event<BaseFishModel&> CatchingEnd;

    /// The health bar shown while the fish is held; null otherwise.
    FishHealthbar* Healthbar() const { return _healthbar; }
    void SetHealthbar(FishHealthbar* healthbar) { _healthbar = healthbar; }

    /// Authored look (either may be null) and kind; set by the world builder before set-up.
    void SetMeshRenderer(engine::MeshRenderer* meshRenderer) { _meshRenderer = meshRenderer; }
    void SetSkinnedMeshRenderer(engine::SkinnedMeshRenderer* renderer) { _skinnedMeshRenderer = renderer; }
    void SetFishData(const FishAreaSO* fishData) {
        _fishData = fishData;
        _placed = _fishData != nullptr && _target != nullptr;
    }

    /// Current state.
    game::FishStatus FishStatus() const { return _fishStatus; }
    /// The fish's kind and numbers (shared by every fish of the kind).
    const FishAreaSO* FishData() const { return _fishData; }
    /// A new catch record: kind, experience and Soft rewards with the player's bonuses, weight.
    game::GeneralFishData GeneralFishData() const;

    /// Begins catching by `submarineTransform` at `catchingSpeed` (health per 48.15 frames).
    /// Ignored unless the fish is Free. May raise CatchingEnd before it returns (health <= 0).
    virtual void StartCatching(engine::Transform* submarineTransform, float catchingSpeed);
    /// Breaks off catching; this base fish ignores it unless Catching.
    virtual void InterruptCatching();
    /// Places the fish at a random point of the area around `target` and makes it Free.
    virtual void Init(engine::Transform* target);
    /// The current heading as a unit vector (the last one in states without a heading).
    virtual engine::Vector3 GetVelocity();
    /// Rewards for a catcher boat: the first authored Soft entry, without bonus; empty if none.
    std::vector<FishCurrencyData> GetCurrencyForBotData() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    /// A random point of the square of half-side AreaRadius around the area centre, at its height.
    virtual engine::Vector3 GetRandomTargetVector();
    /// One physics step of movement in a state of the fish's kind: a free fish wanders toward its target
    /// (MoveToTarget) whatever its kind, and one waiting to spawn stays where it is, so neither comes here.
    virtual void Move();
    /// Switches to Catched: reeling speed, bar shows the experience and is released.
    virtual void Caught();
    /// Shows or hides the fish's renderers (the collider stays).
    void EnableMesh(bool status);

    /// Wandering step shared by every kind: new target within 0.1, then one step toward it.
    void MoveToTarget();
    /// Reeling step shared by every kind: toward the catcher; within `arriveDistance` it is hidden.
    void MoveToCatcher(float arriveDistance);
    /// Releases the health bar at once, if one is assigned.
    void ReleaseHealthbar();
    /// Escaping and attacking fish come this close to their catcher, nearer than a plain fish,
    /// before they are hidden.
    static constexpr float FightersArriveDistance = 0.1f;
    /// How a catch is broken off: the fish takes `state`, shows itself at full speed, stops its
    /// routines, releases its bar, starts `calmDown` (if any) and raises CatchingInterrupted.
    void BreakOff(game::FishStatus state, const std::function<engine::Routine()>& calmDown);

    FishHealthbar* _healthbar = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    engine::SkinnedMeshRenderer* _skinnedMeshRenderer = nullptr;
    float _currentHealth = 0.0f;
    float _extraCashPercent = 0.0f;
    float _extraExpPercent = 0.0f;
    float _slowDownPercent = 0.0f;
    engine::Transform* _submarineTransform = nullptr;
    engine::Vector3 _direction{0.0f};

private:
    std::vector<FishCurrencyData> GetCurrencyData() const;
    void OnStatsUpdated(const PlayerStatsData& data);
    engine::Routine CatchingCorouting(float catchingSpeed);
};

} // namespace game
