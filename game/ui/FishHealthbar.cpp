/*
 * Runs one reusable fish health bar. Activate marks it as in use and fills it after a short delay,
 * UpdateValue moves the fill, and a use ends through Deactivate, either directly or after the
 * rising text of DeactivateOnCaught. Deactivate resets the widgets for the next fish and raises
 * the event with the object's id. Init must have found the FloatingUIElement for the bar to follow
 * its target.
 */
#include "game/ui/FishHealthbar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FloatingUIElement.h"
#include "game/utils/CurrencyConverter.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game {

namespace {
constexpr float ExpRiseUnits = 100.0f;
constexpr float ExpRiseSeconds = 0.5f;
} // namespace

void FishHealthbar::Awake() {
    _currencyDict.clear();
    // If two entries share a Type, the later one in the list wins.
    for (const CurrencySO* currency : _currencySO) {
        if (currency != nullptr) _currencyDict[currency->Type] = currency;
    }
    gameObject().SetActive(false);
}

void FishHealthbar::Init(engine::RectTransform* canvasRect, engine::Camera* camera, float offset) {
    _floatingUIElement = GetComponent<FloatingUIElement>();
    if (!engine::Log::Assert(_floatingUIElement != nullptr,
                             "FishHealthbar::Init: the bar object has no FloatingUIElement"))
        return;
    _floatingUIElement->Init(canvasRect, camera, offset);
}

void FishHealthbar::Activate(engine::Transform* target, const std::vector<FishCurrencyData>& datas) {
    _isActive = true;
    gameObject().SetActive(true);
    // The routine takes the rewards by value, so the caller's list may go away during the delay;
    // `target` is a bare pointer and must outlive it.
    StartCoroutine(ShowContentCor(target, datas));
}

engine::Routine FishHealthbar::ShowContentCor(engine::Transform* target, std::vector<FishCurrencyData> datas) {
    co_await _delay;
    // Hiding the bar ends this routine; the flag also covers a bar deactivated and handed out again.
    if (!_isActive) co_return;
    // Three rewards on two slots show the first two; slots beyond the rewards are left as they
    // are.
    const size_t shown = std::min(datas.size(), _pricesUI.size());
    for (size_t i = 0; i < shown; ++i) {
        const HealthBarCurrencyTexts& slot = _pricesUI[i];
        const FishCurrencyData& reward = datas[i];
        if (slot.Parent != nullptr) slot.Parent->SetActive(true);
        const auto icon = _currencyDict.find(reward.CurrencyType);
        // A missing icon is only logged: the slot stays visible and still gets its amount.
        if (icon == _currencyDict.end()) {
            engine::Log::Warning("FishHealthbar: no CurrencySO for currency " +
                                 std::to_string(static_cast<int32_t>(reward.CurrencyType)));
        } else if (slot.PriceImage != nullptr) {
            slot.PriceImage->sprite = icon->second->CurrencySprite;
        }
        if (slot.PriceText != nullptr) {
            // Negative values are raised to 0 before the cast, which would otherwise turn them
            // into huge unsigned amounts.
            slot.PriceText->text = CurrencyConverter::CurrencyConvert(static_cast<uint64_t>(std::max(reward.Value, 0)));
        }
    }
    if (_filledImage != nullptr) {
        _filledImage->SetEnabled(true);
        _filledImage->SetFillAmount(1.0f);
    }
    if (_backImage != nullptr) _backImage->SetEnabled(true);
    if (_floatingUIElement != nullptr) _floatingUIElement->Activate(target);
}

void FishHealthbar::UpdateValue(float health, float maxHealth) {
    // The image clamps, so the last drain step (health at or below 0) shows an empty bar.
    if (_filledImage != nullptr) _filledImage->SetFillAmount(health / maxHealth);
}

void FishHealthbar::DeactivateOnCaught(int32_t expValue) {
    if (!_isActive) return;
    // Only the inner object is hidden here; _isActive stays true during the rise, so the bar is
    // not reported as free until the tween completes.
    if (_innerObject != nullptr) _innerObject->SetActive(false);
    // Stops following: the bar stays where the fish was caught while the text rises.
    if (_floatingUIElement != nullptr) _floatingUIElement->SetEnabled(false);
    if (_expText == nullptr) {
        Deactivate();
        return;
    }
    _expText->text = "+" + std::to_string(expValue) + " EX";
    engine::Transform& textTransform = _expText->transform();
    const engine::Vector3 barPosition = transform().Position();
    // The end point is measured from the bar, not from the text: a bar at y 300 sends the text to
    // 400.
    engine::TweenSystem::Of(scene())
        .Move(textTransform, barPosition + engine::Vector3(0.0f, ExpRiseUnits, 0.0f), ExpRiseSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this, &textTransform] {
            Deactivate();
            _expText->text.clear();
            // Puts the text back on the bar; otherwise the next catch would start its rise from an
            // already raised text.
            textTransform.SetPosition(transform().Position());
        });
}

void FishHealthbar::Deactivate() {
    if (!_isActive) return;
    // Cleared before the reset, so a further call, even from a handler of the event below, returns
    // at once.
    _isActive = false;
    for (const HealthBarCurrencyTexts& slot : _pricesUI) {
        if (slot.Parent != nullptr) slot.Parent->SetActive(false);
    }
    if (_filledImage != nullptr) {
        _filledImage->SetFillAmount(1.0f);
        _filledImage->SetEnabled(false);
    }
    if (_backImage != nullptr) _backImage->SetEnabled(false);
    gameObject().SetActive(false);
    // Undoes what DeactivateOnCaught switched off, or the next fish would get an invisible bar
    // that does not follow it.
    if (_innerObject != nullptr) _innerObject->SetActive(true);
    if (_floatingUIElement != nullptr) _floatingUIElement->SetEnabled(true);
    // Raised last, so a handler that hands the bar out again at once does not have its Activate
    // undone by the reset.
    HealthBarDeactivatedAction.Invoke(gameObject().InstanceId());
}

} // namespace game
