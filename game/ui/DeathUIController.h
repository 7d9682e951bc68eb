#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
} // namespace engine

namespace game {

class PlayerHealthController;

/// Shows a death: the screen flashes red and fades back while a short text says what happened, and
/// bubbles burst round the submarine where it comes back at the station. Display only.
class DeathUIController : public engine::Component {
public:
    void SetHealthController(PlayerHealthController* health) { _health = health; }
    /// A full-screen image, hidden but for the flash.
    void SetFlashImage(engine::Image* flash) { _flash = flash; }
    /// The words, shown for TextSeconds.
    void SetDeathText(engine::Text* text) { _text = text; }
    /// Played on the submarine as it is put back.
    void SetReturnParticles(engine::ParticleSystem* particles) { _particles = particles; }

    static constexpr float FlashAlpha = 0.7f;
    static constexpr float FlashSeconds = 1.2f;
    static constexpr float TextSeconds = 2.5f;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayerDie();
    engine::Routine ShowTextCor();

    PlayerHealthController* _health = nullptr;
    engine::Image* _flash = nullptr;
    engine::Text* _text = nullptr;
    engine::ParticleSystem* _particles = nullptr;
    engine::Coroutine _textCor;
    engine::WaitForSeconds _textShown{TextSeconds};
};

} // namespace game
