#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Haptics;
class PreferenceStore;
class Scene;
struct OutsideServices;
} // namespace engine

namespace game {

/// The outside services the world is wired to; each may be null (nothing saved, no haptics, no
/// adverts, configuration or analytics). They, and the content, must outlive the scene.
struct WorldServices {
    engine::PreferenceStore* store = nullptr;
    engine::Haptics* haptics = nullptr;
    const engine::OutsideServices* outside = nullptr;
};

/// Builds the whole starting sea into an empty, not yet started `scene`: the progress managers,
/// the sea and its station, the submarine, the fish, the displays and the sounds, wired together
/// as the content says. Start the scene afterwards.
World BuildWorld(engine::Scene& scene, const GameContent& content, const WorldServices& services);

} // namespace game
