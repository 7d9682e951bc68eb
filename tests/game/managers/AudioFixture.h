/*
 * Builds the audio and haptics set-up that tests share: a guard that swaps a recording haptics
 * object into the static VibrationManager, and a rig that fills an AudioManager with sources and
 * sound models in a scene the caller owns. Create the rig before the scene starts and keep the
 * scene alive longer, since the rig holds only references and pointers into it.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalHaptics.h"
#include "game/managers/AudioManager.h"
#include "game/managers/VibrationManager.h"
#include "game/models/SoundModel.h"

#include <string>
#include <vector>

namespace gametest {

/// Installs a recording LocalHaptics into VibrationManager (switched on) for its lifetime.
struct ScopedHaptics {
    engine::LocalHaptics haptics;

    ScopedHaptics() {
        game::VibrationManager::EnableVibro(true);
        game::VibrationManager::SetHaptics(&haptics);
    }
    // Runs before the haptics member is destroyed, so the static manager is not left with a
    // dangling pointer. Vibration is left on for whichever test comes next.
    ~ScopedHaptics() {
        game::VibrationManager::SetHaptics(nullptr);
        game::VibrationManager::EnableVibro(true);
    }
    // A copy would uninstall the haptics when it is destroyed, while the first guard is still in
    // use.
    ScopedHaptics(const ScopedHaptics&) = delete;
    ScopedHaptics& operator=(const ScopedHaptics&) = delete;
};

/// An audio manager in `scene` with its three dedicated sources (3-second clips), three bubble
/// sounds and two effects (Cargo_full, Cargo_delivered), every clip 1 second long.
struct AudioRig {
    engine::GameObject& object;
    game::AudioManager& audio;
    engine::AudioSource& cargoFull;
    engine::AudioSource& sonar;
    engine::AudioSource& reward;
    std::vector<engine::AudioSource*> bubbles;
    engine::AudioSource& fullEffect;
    engine::AudioSource& delivered;

    // The initialisers run in member order, so the object exists before the manager is added to
    // it. The bubbles come in the body because they are made in a loop.
    explicit AudioRig(engine::Scene& scene)
        : object(scene.CreateGameObject("audio")),
          audio(object.AddComponent<game::AudioManager>()),
          cargoFull(Source(scene, "cargo full", 3.0f)),
          sonar(Source(scene, "sonar", 3.0f)),
          reward(Source(scene, "reward", 3.0f)),
          fullEffect(Source(scene, "Cargo_full", 1.0f)),
          delivered(Source(scene, "Cargo_delivered", 1.0f)) {
        audio.SetCargoFullAudioSource(&cargoFull);
        audio.SetSonarAudioSource(&sonar);
        audio.SetRewardAudioSource(&reward);
        std::vector<game::SoundModel*> bubbleModels;
        for (int i = 0; i < 3; ++i) {
            engine::AudioSource& source = Source(scene, "bubble " + std::to_string(i), 1.0f);
            bubbles.push_back(&source);
            // Bubble models get the ids 0, 1 and 2 from the loop index.
            bubbleModels.push_back(&Model(source, static_cast<game::SoundEnum>(i)));
        }
        audio.SetBubbleBlowSoundModels(std::move(bubbleModels));
        audio.SetSoundModels({&Model(fullEffect, game::SoundEnum::Cargo_full), &Model(delivered, game::SoundEnum::Cargo_delivered)});
    }

    static engine::AudioSource& Source(engine::Scene& scene, const std::string& name, float seconds) {
        auto& source = scene.CreateGameObject(name).AddComponent<engine::AudioSource>();
        source.clip = {name, seconds};
        return source;
    }

    // The model is placed on the same object as its source, and the source is also set on it
    // explicitly.
    static game::SoundModel& Model(engine::AudioSource& source, game::SoundEnum id) {
        auto& model = source.gameObject().AddComponent<game::SoundModel>();
        model.SetAudioSource(&source);
        model.SetSoundEnum(id);
        return model;
    }
};

} // namespace gametest
