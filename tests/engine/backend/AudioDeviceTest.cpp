#include "engine/backend/AudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(AudioDevice, AnUnusableDriverFallsBackToSilentPlayback) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old != nullptr ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string note;
    const engine::ClipLibrary clips;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open(clips, note);
    ASSERT_NE(device, nullptr) << "no sound card is never an error";
    EXPECT_FALSE(note.empty());
    if (device->HasOutput()) {
        EXPECT_NE(note.find("dummy"), std::string::npos) << note;
    }

    // Playing through it works the same with or without a device.
    engine::Scene scene;
    auto& source = scene.CreateGameObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = {"sonar", 2.4f};
    scene.Start();
    source.Play();
    device->Update(scene);
    scene.Tick(0.1f);
    device->Update(scene);
    device.reset();
    if (old != nullptr) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

} // namespace
