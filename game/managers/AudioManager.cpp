/*
 * Plays sounds in two ways: through single audio sources, which are left alone while they still
 * play, and through sound models found by their enumeration value or drawn at random. The fixed
 * step also runs a timer that plays the sonar and then draws its next interval. Other code reaches
 * the manager through Instance, which keeps its record in the active scene and not in a static
 * variable.
 */
#include "game/managers/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/models/SoundModel.h"

#include <memory>

namespace game {

namespace {

// Null entries are skipped, and with duplicates the earliest model in the list wins.
SoundModel* FindModel(const std::vector<SoundModel*>& models, SoundEnum soundEnum) {
    for (SoundModel* model : models) {
        if (model != nullptr && model->SoundEnum() == soundEnum) return model;
    }
    return nullptr;
}

void PlayUnlessPlaying(engine::AudioSource* source) {
    if (source != nullptr && !source->IsPlaying()) source->Play();
}
} // namespace

AudioManager* AudioManager::Instance() {
    engine::Scene* scene = engine::Scene::Active();
    if (scene == nullptr) return nullptr;
    // The record lives in the scene, so worlds played side by side each find their own.
    engine::Scene::SingletonSlot& slot = scene->Singleton(engine::TypeId<AudioManager>());
    // The life token is checked first because the recorded pointer may belong to a manager that no
    // longer exists.
    if (slot.instance != nullptr && !slot.life.expired()) return static_cast<AudioManager*>(slot.instance);
    slot.instance = nullptr;
    if (AudioManager* found = scene->FindObjectOfType<AudioManager>()) {
        slot.instance = found;
        slot.life = found->LifeToken();
    }
    return static_cast<AudioManager*>(slot.instance);
}

// Without this first draw the interval would be 0 and the sonar would play on the first fixed
// step.
void AudioManager::Awake() { SetRandomSonarTime(); }

void AudioManager::OnDestroy() {
    engine::Scene::SingletonSlot& slot = scene().Singleton(engine::TypeId<AudioManager>());
    // Only the recorded manager clears the slot, so destroying a second one leaves the record
    // intact.
    if (slot.instance == this) {
        slot.instance = nullptr;
        slot.life.reset();
    }
}

void AudioManager::SetRandomSonarTime() { _randomSonarTime = random().Range(_minSonarTime, _maxSonarTime); }

void AudioManager::FixedUpdate() {
    _currentSonarTime += time().fixedDeltaTime;
    // The ping falls on the first step that reaches the interval, and the excess is dropped: with
    // steps of 0.5 and an interval of 60.2, it comes at 60.5 and counting restarts from 0.
    if (_randomSonarTime <= _currentSonarTime) {
        // The timer restarts even when the ping is skipped because the last one still plays.
        _currentSonarTime = 0.0f;
        SetRandomSonarTime();
        PlaySonarSound();
    }
}

void AudioManager::PlayRandomBubbleBlowSound() {
    if (_bubbleBlowSoundModels.empty()) return;
    const int32_t count = static_cast<int32_t>(_bubbleBlowSoundModels.size());
    SoundModel* model = _bubbleBlowSoundModels[static_cast<size_t>(random().Range(0, count))];
    // A null entry still takes part in the draw, and drawing it plays nothing.
    if (model != nullptr) model->PlaySound();
}

void AudioManager::PlaySonarSound() { PlayUnlessPlaying(_sonarAudioSource); }

void AudioManager::PlayAdsRewardSound() { PlayUnlessPlaying(_rewardAudioSource); }

void AudioManager::PlayCargoFullSound() { PlayUnlessPlaying(_cargoFullAudioSource); }

void AudioManager::PlaySound(game::SoundEnum soundEnum) {
    if (SoundModel* model = FindModel(_soundModels, soundEnum)) model->PlaySound();
}

void AudioManager::StopSound(game::SoundEnum soundEnum) {
    if (SoundModel* model = FindModel(_soundModels, soundEnum)) model->StopSound();
}

} // namespace game
