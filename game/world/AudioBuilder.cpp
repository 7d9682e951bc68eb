/*
 * Builds the game's sound objects under one "Audio" root, giving each sound a child object with
 * its own AudioSource so that volume, looping and mixer group are set per sound. BuildAudio makes
 * the music and the enum-tagged SoundModels, hands them to an AudioManager on the root, then has
 * BuildEventSounds put an EventSoundsController on that same root. World members are read once
 * during the build, so whatever raises the sounds must already be in the World.
 */
#include "game/world/AudioBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/GameSounds.h"
#include "game/controllers/EventSoundsController.h"
#include "game/enums/EnumNames.h"
#include "game/enums/SoundEnum.h"
#include "game/managers/AudioManager.h"
#include "game/models/SoundModel.h"

namespace game {
namespace {

// Callers adjust volume and looping on the returned source; the group stays Sfx unless one is
// passed, as for the music.
engine::AudioSource& AddSource(engine::Scene& scene, engine::Transform& parent, const char* name, const std::string& clip,
                               engine::AudioGroup group = engine::AudioGroup::Sfx) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = art::GameClip(clip);
    source.mixerGroup = group;
    return source;
}

// The sounds of moments the audio manager is not asked for, on their own objects.
void BuildEventSounds(engine::Scene& scene, engine::Transform& parent, const World& world) {
    EventSoundsController::Sources sources;
    sources.claw = &AddSource(scene, parent, "Claw sound", "claw");
    sources.claw->volume = 0.5f;
    sources.bite = &AddSource(scene, parent, "Bite sound", "bite");
    sources.death = &AddSource(scene, parent, "Death sound", "death");
    sources.levelUp = &AddSource(scene, parent, "Level up sound", "level_up");
    sources.purchase = &AddSource(scene, parent, "Purchase sound", "purchase");
    sources.coin = &AddSource(scene, parent, "Coin sound", "coin");
    sources.coin->volume = 0.6f;
    sources.click = &AddSource(scene, parent, "Click sound", "click");
    sources.click->volume = 0.7f;
    auto& sounds = parent.gameObject().AddComponent<EventSoundsController>();
    sounds.SetSources(sources);
    sounds.SetProgressMoments(world.moments);
    sounds.SetHealthController(world.health);
    sounds.SetFlyingCurrency(world.flyingCoins);
    sounds.SetFishes(world.fish);
}

SoundModel& AddSound(engine::Scene& scene, engine::Transform& parent, SoundEnum id, const std::string& clip) {
    // The temporary string lives until this whole statement ends, so the pointer stays valid
    // throughout the call.
    engine::AudioSource& source = AddSource(scene, parent, std::string(ToString(id)).c_str(), clip);
    auto& model = source.gameObject().AddComponent<SoundModel>();
    model.SetAudioSource(&source);
    model.SetSoundEnum(id);
    return model;
}

} // namespace

void BuildAudio(engine::Scene& scene, const World& world) {
    engine::GameObject& root = scene.CreateGameObject("Audio");
    engine::Transform& parent = root.transform();
    engine::AudioSource& music = AddSource(scene, parent, "Background music", "music", engine::AudioGroup::Music);
    music.loop = true;
    music.playOnAwake = true;
    music.volume = 0.6f;

    std::vector<SoundModel*> bubbles;
    for (int i = 0; i < 6; ++i) {
        // Enum value and clip number advance together: i = 0 pairs Bubble_blow_1 with "bubble_1",
        // i = 5 pairs the value five higher with "bubble_6". The bubble enumerators must therefore
        // stay consecutive.
        bubbles.push_back(&AddSound(
            scene, parent, static_cast<SoundEnum>(static_cast<int>(SoundEnum::Bubble_blow_1) + i), "bubble_" + std::to_string(i + 1)));
    }
    // A copy, because the manager gets the bubbles twice: as their own list and within the list of
    // all models. It has to be taken before bubbles is moved from below.
    std::vector<SoundModel*> sounds = bubbles;
    sounds.push_back(&AddSound(scene, parent, SoundEnum::Cargo_full, "cargo_full"));
    sounds.push_back(&AddSound(scene, parent, SoundEnum::Cargo_delivered, "cargo_delivered"));

    auto& manager = root.AddComponent<AudioManager>();
    manager.SetBackMusicAudioSource(&music);
    manager.SetSonarAudioSource(&AddSource(scene, parent, "Sonar", "sonar"));
    // Shares its clip with the Cargo_full model but has a separate source.
    manager.SetCargoFullAudioSource(&AddSource(scene, parent, "Hold full", "cargo_full"));
    manager.SetRewardAudioSource(&AddSource(scene, parent, "Reward", "reward"));
    manager.SetBubbleBlowSoundModels(std::move(bubbles));
    manager.SetSoundModels(std::move(sounds));
    BuildEventSounds(scene, parent, world);
}

} // namespace game
