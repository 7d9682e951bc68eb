#include "engine/backend/AudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

TEST(AudioDevice, OpeningPrintsNothingOnTheTerminal) {
    // Whatever the machine has (a sound card or none), the sound libraries' own complaints stay
    // off standard error: the player's terminal shows only what the game says, and the command
    // prints warnings and errors only.
    engine::Log::SetPrintLevel(engine::LogType::Warning);
    testsupport::TempDir dir;
    const std::filesystem::path captured = dir.Path() / "stderr.txt";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    {
        const engine::ClipLibrary clips;
        std::string note;
        std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open(clips, note);
        EXPECT_NE(device, nullptr);
    }
    std::fflush(stderr);
    engine::Log::SetPrintLevel(engine::LogType::Log);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(captured);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
}

} // namespace
