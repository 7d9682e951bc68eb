#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
}

namespace game {

class ProgressMomentsController;

/// A burst of sparkles round the submarine for a level reached, and a smaller one for a purchase.
class CelebrationBurst : public engine::Component {
public:
    void SetProgressMoments(ProgressMomentsController* moments) { _moments = moments; }
    void SetLevelUpParticles(engine::ParticleSystem* particles) { _levelUp = particles; }
    void SetPurchaseParticles(engine::ParticleSystem* particles) { _purchase = particles; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelUp(int32_t level);
    void OnPurchase();

    ProgressMomentsController* _moments = nullptr;
    engine::ParticleSystem* _levelUp = nullptr;
    engine::ParticleSystem* _purchase = nullptr;
};

} // namespace game
