#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class Button;
} // namespace engine

namespace game {

class BaseFishModel;
class FlyingCurrency;
class PlayerHealthController;
class ProgressMomentsController;

/// The sounds of the moments the design's own sound calls do not cover: a claw shooting out, a
/// bite on the hull, the submarine lost, an account level reached, a purchase, a delivered coin
/// landing on its counter, and every button press. Each sound is an authored source; a source
/// left unset is a moment heard in silence.
class EventSoundsController : public engine::Component {
public:
    struct Sources {
        engine::AudioSource* claw = nullptr;
        engine::AudioSource* bite = nullptr;
        engine::AudioSource* death = nullptr;
        engine::AudioSource* levelUp = nullptr;
        engine::AudioSource* purchase = nullptr;
        engine::AudioSource* coin = nullptr;
        engine::AudioSource* click = nullptr;
    };
    void SetSources(const Sources& sources) { _sources = sources; }
    /// What it listens to; set before set-up.
    void SetProgressMoments(ProgressMomentsController* moments) { _moments = moments; }
    void SetHealthController(PlayerHealthController* health) { _health = health; }
    void SetFlyingCurrency(FlyingCurrency* coins) { _coins = coins; }
    void SetFishes(std::vector<BaseFishModel*> fishes) { _fishes = std::move(fishes); }

    void Awake() override;
    /// Every button of the scene clicks, those of every screen built with the world.
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelUp(int32_t level);
    void OnPurchase();
    void OnCatchingStart(BaseFishModel& fish);
    void OnTakeDamage();
    void OnDie();
    void OnCoinLanded();
    void OnButtonClick();

    Sources _sources;
    ProgressMomentsController* _moments = nullptr;
    PlayerHealthController* _health = nullptr;
    FlyingCurrency* _coins = nullptr;
    std::vector<BaseFishModel*> _fishes;
    std::vector<engine::Button*> _buttons;
};

} // namespace game
