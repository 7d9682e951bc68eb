#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/data/EnqueuePoolData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace game {

class FishHealthbar;

/// Hands out fish health bars round-robin and takes them back when they deactivate. Grows by one
/// bar (from the template, as its child) whenever the next bar in turn is still in use; never
/// destroys bars.
class FishHelthbarPoolManager : public engine::Component {
public:
    /// The screen canvas's rectangle and the camera every bar follows its fish through.
    void SetCanvasRect(engine::RectTransform* canvasRect) { _canvasRect = canvasRect; }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    /// Builds one bar object carrying a FishHealthbar (and a FloatingUIElement) at its root.
    void SetHealthTemplate(engine::ObjectTemplate healthTemplate) { _healthTemplate = std::move(healthTemplate); }
    /// Bars made in advance, pooled in this order at set-up.
    void SetHealthbars(std::vector<FishHealthbar*> healthbars) { _healthbars = std::move(healthbars); }
    /// Height of a bar above its fish, scene units.
    void SetOffset(float offset) { _offset = offset; }

    /// A bar ready to be activated; it stays counted as handed out until it deactivates.
    /// Null only when a bar had to be created and no template (or one without a bar) is set.
    FishHealthbar* GetHealthBar();
    /// Bars handed out and not yet deactivated.
    const std::vector<FishHealthbar*>& SpawnedHealthes() const { return _spawnedHealthes; }
    /// Number of bars in the pool (made in advance and created since).
    int32_t PoolSize() const { return _enqueuePoolHpData.GetLength(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnHealthBarDeactivated(int32_t instanceId);

    engine::RectTransform* _canvasRect = nullptr;
    engine::Camera* _camera = nullptr;
    engine::ObjectTemplate _healthTemplate;
    std::vector<FishHealthbar*> _healthbars;
    float _offset = 0.0f;
    std::vector<FishHealthbar*> _spawnedHealthes;
    EnqueuePoolData<FishHealthbar> _enqueuePoolHpData;
};

} // namespace game
