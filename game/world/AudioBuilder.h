#pragma once

namespace engine {
class Scene;
}

namespace game {

/// The sound objects: background music, sonar, hold-full and reward sources, the six bubble sounds
/// and the delivery sounds, under the audio manager.
void BuildAudio(engine::Scene& scene);

} // namespace game
