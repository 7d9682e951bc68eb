#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace game {

/// The delivery effect: coin pictures burst out around the submarine's place on the screen and fly
/// one after the other to the soft-currency counter, which pulses as each arrives; a coin vanishes
/// as it lands. Display only. The coins are widgets of an overlay canvas, whose world positions are
/// screen pixels.
class FlyingCurrency : public engine::Component {
public:
    /// Raised as each coin lands on the counter (for its sound).
    engine::Event<> CoinLandedAction;

    /// Camera that turns the start place into a screen position.
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    /// The coin pictures; their number is the number of coins flown.
    void SetSoftObjects(std::vector<engine::GameObject*> softObjects) { _softObjects = std::move(softObjects); }
    /// Where the coins fly to (the soft-currency counter).
    void SetSoftTarget(engine::Transform* softTarget) { _softTarget = softTarget; }
    /// The world place the coins start from.
    void SetStartTransform(engine::Transform* startTransform) { _startTransform = startTransform; }
    void SetMovementDuration(float seconds) { _movementDuration = seconds; }
    void SetTotalSoftCount(int32_t count) { _totalSoftCount = count; }
    void SetDelayBetweenCoins(float seconds) { _delayBetweenCoins = seconds; }
    /// Radius of the initial burst, screen pixels.
    void SetRandomRadius(float radius) { _randomRadius = radius; }
    void SetRadiusShiftDuration(float seconds) { _radiusShiftDuration = seconds; }
    /// The counter icon that pulses as coins arrive.
    void SetCurrencyRecieverSoft(engine::Transform* reciever) { _currencyRecieverSoft = reciever; }
    void SetRecieverScaleChange(float change) { _recieverScaleChange = change; }

    /// Start place of the last effect, in screen pixels (z = depth).
    engine::Vector3 CurrencyOrigin() const { return _currencyOrigin; }

    /// Starts the coin effect from the start place's screen position. A second call while one runs
    /// starts another routine over the same coins.
    void StartAddCurrency();

private:
    engine::Routine AddCurrencyCor();

    engine::Camera* _camera = nullptr;
    std::vector<engine::GameObject*> _softObjects;
    engine::Transform* _softTarget = nullptr;
    engine::Transform* _startTransform = nullptr;
    float _movementDuration = 0.8f;
    int32_t _totalSoftCount = 5;
    float _delayBetweenCoins = 0.2f;
    float _randomRadius = 0.2f;
    float _radiusShiftDuration = 0.2f;
    engine::Transform* _currencyRecieverSoft = nullptr;
    float _recieverScaleChange = 0.1f;
    engine::Vector3 _currencyOrigin{0.0f};
};

} // namespace game
