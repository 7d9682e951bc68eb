#include "game/ui/FlyingCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

namespace game {

namespace {
constexpr float PulseSeconds = 0.04f;
} // namespace

void FlyingCurrency::StartAddCurrency() {
    if (_camera != nullptr && _startTransform != nullptr) {
        _currencyOrigin = _camera->WorldToScreenPoint(_startTransform->Position());
    }
    StartCoroutine(AddCurrencyCor());
}

engine::Routine FlyingCurrency::AddCurrencyCor() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(scene());
    const engine::Vector3 origin = _currencyOrigin;

    for (engine::GameObject* coin : _softObjects) {
        if (coin == nullptr) continue;
        const engine::Vector2 p = random().InsideUnitCircle();
        coin->transform().SetPosition(origin);
        coin->SetActive(true);
        const engine::Vector3 burst{origin.x + p.x * _randomRadius, origin.y + p.y * _randomRadius, origin.z};
        tweens.Move(coin->transform(), burst, _radiusShiftDuration).SetEase(engine::Ease::OutCubic);
    }
    co_await engine::WaitForSeconds(_radiusShiftDuration);

    for (engine::GameObject* coin : _softObjects) {
        if (coin == nullptr) continue;
        const engine::Vector3 target = _softTarget != nullptr ? _softTarget->Position() : origin;
        engine::Transform* reciever = _currencyRecieverSoft;
        const float change = _recieverScaleChange;
        // The callback outlives this routine's step; it keeps the coin, the counter, the tween system
        // and this effect, which all live as long as the coins do. A landed coin is put away, so
        // none is left lying on the counter.
        tweens.Move(coin->transform(), target, _movementDuration)
            .SetEase(engine::Ease::InSine)
            .OnComplete([this, &tweens, coin, reciever, change] {
                if (reciever != nullptr) tweens.PunchScale(*reciever, {change, change, 1.0f}, PulseSeconds, 0, 1.0f);
                coin->SetActive(false);
                CoinLandedAction.Invoke();
            });
        co_await engine::WaitForSeconds(_delayBetweenCoins);
    }

    co_await engine::WaitForSeconds(_movementDuration + _delayBetweenCoins * static_cast<float>(_totalSoftCount));
    if (_currencyRecieverSoft != nullptr) _currencyRecieverSoft->SetLocalScale({1.0f, 1.0f, 1.0f});
}

} // namespace game
