#include "game/world/AudioBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/enums/EnumNames.h"
#include "game/enums/SoundEnum.h"
#include "game/managers/AudioManager.h"
#include "game/models/SoundModel.h"

namespace game {
namespace {

// Clip names the audio backend knows, with their lengths in seconds.
struct ClipEntry {
    const char* name;
    float lengthSeconds;
};
constexpr ClipEntry BubbleClips[] = {{"bubble_1", 0.185f}, {"bubble_2", 0.21f},  {"bubble_3", 0.235f},
                                     {"bubble_4", 0.26f},  {"bubble_5", 0.285f}, {"bubble_6", 0.31f}};
constexpr ClipEntry MusicClip{"music", 16.0f};
constexpr ClipEntry SonarClip{"sonar", 2.4f};
constexpr ClipEntry CargoFullClip{"cargo_full", 0.9f};
constexpr ClipEntry DeliveredClip{"cargo_delivered", 1.0f};
constexpr ClipEntry RewardClip{"reward", 1.3f};

engine::AudioSource& AddSource(engine::Scene& scene, engine::Transform& parent, const char* name, ClipEntry clip,
                               const char* group = "Sfx") {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = {clip.name, clip.lengthSeconds};
    source.mixerGroup = group;
    return source;
}

SoundModel& AddSound(engine::Scene& scene, engine::Transform& parent, SoundEnum id, ClipEntry clip) {
    engine::AudioSource& source = AddSource(scene, parent, std::string(ToString(id)).c_str(), clip);
    auto& model = source.gameObject().AddComponent<SoundModel>();
    model.SetAudioSource(&source);
    model.SetSoundEnum(id);
    return model;
}

} // namespace

void BuildAudio(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Audio");
    engine::Transform& parent = root.transform();
    engine::AudioSource& music = AddSource(scene, parent, "Background music", MusicClip, "Music");
    music.loop = true;
    music.playOnAwake = true;
    music.volume = 0.6f;

    std::vector<SoundModel*> bubbles;
    for (int i = 0; i < 6; ++i) {
        bubbles.push_back(&AddSound(
            scene, parent, static_cast<SoundEnum>(static_cast<int>(SoundEnum::Bubble_blow_1) + i), BubbleClips[i]));
    }
    std::vector<SoundModel*> sounds = bubbles;
    sounds.push_back(&AddSound(scene, parent, SoundEnum::Cargo_full, CargoFullClip));
    sounds.push_back(&AddSound(scene, parent, SoundEnum::Cargo_delivered, DeliveredClip));

    auto& manager = root.AddComponent<AudioManager>();
    manager.SetBackMusicAudioSource(&music);
    manager.SetSonarAudioSource(&AddSource(scene, parent, "Sonar", SonarClip));
    manager.SetCargoFullAudioSource(&AddSource(scene, parent, "Hold full", CargoFullClip));
    manager.SetRewardAudioSource(&AddSource(scene, parent, "Reward", RewardClip));
    manager.SetBubbleBlowSoundModels(std::move(bubbles));
    manager.SetSoundModels(std::move(sounds));
}

} // namespace game
