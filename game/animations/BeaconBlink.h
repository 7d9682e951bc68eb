#pragma once

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// A lamp that flashes: once every period its renderer shines at full glow and swells, then
/// dims back, so a landmark can be found from afar.
class BeaconBlink : public engine::Component {
public:
    /// It only shapes the picture: a headless run skips it (see engine::Scene::SetHeadless).
    static constexpr bool PresentationOnly = true;

    void Set(engine::MeshRenderer* lamp, float periodSeconds);

    void Update() override;

private:
    engine::MeshRenderer* _lamp = nullptr;
    float _periodSeconds = 1.0f;
    float _size = 1.0f;
};

} // namespace game
