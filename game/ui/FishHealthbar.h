#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/data-assets/CurrencySO.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/enums/CurrencyEnum.h"
#include "game/ui/HealthBarCurrencyTexts.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class FloatingUIElement;

/// One fish health bar on the screen canvas: a fill for the fish's health and one icon-and-amount
/// slot per reward; when the fish is caught the bar vanishes and "+{0} EX" floats up.
class FishHealthbar : public engine::Component {
public:
    /// Raised with this bar's object instance id when the bar is deactivated.
    engine::Event<int32_t> HealthBarDeactivatedAction;

    void SetInnerObject(engine::GameObject* innerObject) { _innerObject = innerObject; }
    void SetFilledImage(engine::Image* filledImage) { _filledImage = filledImage; }
    void SetBackImage(engine::Image* backImage) { _backImage = backImage; }
    void SetExpText(engine::Text* expText) { _expText = expText; }
    void SetPricesUI(std::vector<HealthBarCurrencyTexts> pricesUI) { _pricesUI = std::move(pricesUI); }
    /// Currency icons; every currency a fish gives needs one. Set before set-up.
    void SetCurrencySO(std::vector<const CurrencySO*> currencySO) { _currencySO = std::move(currencySO); }

    /// Finds the FloatingUIElement on this object and hands it the canvas, camera and offset.
    void Init(engine::RectTransform* canvasRect, engine::Camera* camera, float offset);
    /// Shows the bar over `target`; after 0.1 s fills one slot per reward of `datas` and the fill.
    void Activate(engine::Transform* target, const std::vector<FishCurrencyData>& datas);
    /// Fill amount = health / maxHealth (clamped to [0, 1]).
    void UpdateValue(float health, float maxHealth);
    /// Hides the bar, floats "+expValue EX" up for 0.5 s, then deactivates. Ignored when idle.
    void DeactivateOnCaught(int32_t expValue);
    /// Hides and resets the bar and raises HealthBarDeactivatedAction. Ignored when idle.
    void Deactivate();
    /// True while the bar is handed out to a fish.
    bool IsActive() const { return _isActive; }

    /// Builds the icon map and hides the bar.
    void Awake() override;

private:
    engine::Routine ShowContentCor(engine::Transform* target, std::vector<FishCurrencyData> datas);

    engine::GameObject* _innerObject = nullptr;
    engine::Image* _filledImage = nullptr;
    engine::Image* _backImage = nullptr;
    engine::Text* _expText = nullptr;
    std::vector<HealthBarCurrencyTexts> _pricesUI;
    std::vector<const CurrencySO*> _currencySO;
    std::map<CurrencyEnum, const CurrencySO*> _currencyDict;
    FloatingUIElement* _floatingUIElement = nullptr;
    engine::WaitForSeconds _delay{0.1f};
    bool _isActive = false;
};

} // namespace game
