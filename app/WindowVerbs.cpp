// `deephaul play` (and `deephaul` alone) opens the game window; `deephaul screenshot` plays a few
// seconds headless with the autoplayer and writes the last frame as a PNG.

#include "app/GameSession.h"
#include "app/Verb.h"
#include "engine/backend/GameWindow.h"
#include "engine/backend/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/WholeFile.h"
#include "engine/ui/Button.h"
#include "game/art/GameSounds.h"
#include "game/art/IconCatalogue.h"
#include "game/art/MeshCatalogue.h"
#include "game/ui/MainUIController.h"
#include "game/world/AreaVisit.h"
#include "game/world/MomentPlayer.h"
#include "game/world/ScreenOpener.h"

#include <cstdio>
#include <memory>
#include <regex>

namespace app {
namespace {

// A day of game time before the picture is taken is more than any picture needs.
constexpr double MaxScreenshotSeconds = 86400.0;

struct WindowSettings {
    bool fullscreen = false;
    std::string out;
    double seconds = 5.0;
    std::string size = "540x960";
    uint64_t seed = 1;
    bool fresh = false;
    bool offline = false;
    std::string open;
    std::string until;
    bool developer = false;
    std::string at;
};

void AddDeveloperFlag(CLI::App& verb, bool& developer) {
    verb.add_flag("--dev", developer, "Show the developer button, which grants experience and currencies");
}

bool ParseSize(const std::string& text, int& width, int& height) {
    static const std::regex pattern(R"(([1-9][0-9]{1,4})x([1-9][0-9]{1,4}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return false;
    width = std::stoi(match[1]);
    height = std::stoi(match[2]);
    return width <= 8192 && height <= 8192;
}

// The game's meshes and pictures, for the window to draw with.
engine::WindowAssets GameArt() {
    return {game::art::BuildMeshLibrary(), game::art::BuildSpriteLibrary(), game::art::BuildClipLibrary()};
}

int NoWindow(const std::string& error) {
    return Fail(error + "; " + std::string(engine::Window::NoDisplayHint));
}

int Play(const CommonOptions& options, const WindowSettings& settings) {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.fullscreen = settings.fullscreen;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(windowOptions, GameArt(), error);
    if (!window) return NoWindow(error);
    std::unique_ptr<GameSession> session =
        GameSession::Open({options.dataDir, settings.seed, false, false, settings.offline}, error);
    if (!session) return Fail(error);
    session->haptics().SetSink(window->HapticsSink());
    // A player never sees the button that hands out currencies; a developer asks for it.
    if (settings.developer) session->world().spending.mainUI->TestButton()->gameObject().SetActive(true);
    engine::Scene& scene = session->scene();
    window->Run(scene, [&scene](float dt) { scene.Tick(dt); });
    // Closing the window quits in order, so the progress is saved.
    session->haptics().SetSink({});
    return session->Close() ? 0 : Fail("the progress could not be saved");
}

int Screenshot(const CommonOptions& options, const WindowSettings& settings) {
    int width = 0;
    int height = 0;
    if (!ParseSize(settings.size, width, height)) return Fail("--size: expected WxH, as 540x960");
    std::string error;
    // Before playing: a mistyped folder should not cost the seconds of play first.
    if (!engine::FolderExistsFor(settings.out, error)) return Fail("--out: " + error);
    engine::WindowOptions windowOptions;
    windowOptions.hidden = true;
    windowOptions.audio = false;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(windowOptions, GameArt(), error);
    if (!window) return NoWindow(error);
    // A visit to an area is a new game's: nothing of the player's is read or changed.
    std::unique_ptr<GameSession> session =
        GameSession::Open({options.dataDir, settings.seed, settings.fresh || !settings.at.empty(), true}, error);
    if (!session) return Fail(error);
    engine::Scene& scene = session->scene();
    scene.screen = {width, height};
    if (!settings.at.empty() && !game::VisitArea(scene, session->world(), session->content().world, settings.at)) {
        std::string names;
        for (const std::string& name : game::AreaVisitNames(session->content().world))
            names += (names.empty() ? "" : ", ") + name;
        return Fail("--at: no area '" + settings.at + "' in world.json (" + names + ")");
    }
    session->PlayFor(settings.seconds);
    // A moment of play is waited for, for as long as ten minutes of the game take.
    constexpr double MomentWaitSeconds = 600.0;
    if (!settings.until.empty() && !game::PlayUntilMoment(scene, session->world(), settings.until, MomentWaitSeconds))
        return Fail("--until: no " + settings.until + " came in ten minutes of play");
    // Some screens come only after a while (an advert loads, the reward's offer comes up): play on
    // for up to a minute while they are not ready, a frame at a time, so that the screen is opened
    // before the autoplayer has taken an offer away.
    constexpr int WaitFrames = 60 * 60;
    for (int wait = 0; wait < WaitFrames && !settings.open.empty() && !game::IsScreenReady(session->world(), settings.open);
         ++wait)
        session->PlayFor(1.0 / 60.0);
    if (!settings.open.empty()) {
        if (!game::OpenScreen(session->world(), settings.open)) return Fail("--open: the screen could not be opened");
        // One frame lays the open screen out as the window would show it.
        scene.Tick(1.0f / 60.0f);
    }
    if (!window->RenderToPng(scene, width, height, settings.out, error)) return Fail(error);
    return session->Close() ? 0 : Fail("the progress could not be saved");
}

} // namespace

void AddWindowVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation) {
    const auto settings = std::make_shared<WindowSettings>();
    CLI::App& play = *app.add_subcommand("play", "Open the game window (the default verb)");
    AddDataDirOption(play, options);
    play.add_flag("--fullscreen", settings->fullscreen, "Fill the screen");
    AddOfflineFlag(play, settings->offline);
    AddDeveloperFlag(play, settings->developer);
    play.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] { return Play(options, *settings); };
    });
    // With no verb at all the game opens, and takes play's options.
    AddDataDirOption(app, options);
    app.add_flag("--fullscreen", settings->fullscreen, "Fill the screen (when no verb is given)");
    AddOfflineFlag(app, settings->offline);
    AddDeveloperFlag(app, settings->developer);
    invocation.run = [&options, settings] { return Play(options, *settings); };

    CLI::App& shot =
        *app.add_subcommand("screenshot", "Play S seconds with the autoplayer and save the last frame as a PNG");
    AddDataDirOption(shot, options);
    shot.add_option("--out", settings->out, "The PNG file to write")->required();
    shot.add_option("--seconds", settings->seconds, "Seconds of game time to play first")
        ->capture_default_str()
        ->check(NumberInRange(0.0, MaxScreenshotSeconds));
    shot.add_option("--size", settings->size, "Picture size WxH")->capture_default_str();
    shot.add_option("--seed", settings->seed, "Seed of the world's randomness")->capture_default_str();
    shot.add_flag("--fresh", settings->fresh, "Start from an empty store kept in memory (nothing is saved)");
    std::string screens;
    for (const std::string& name : game::OpenableScreenNames()) screens += (screens.empty() ? "" : "|") + name;
    shot.add_option("--open", settings->open, "Open a screen before the picture: " + screens)
        ->check(CLI::IsMember(game::OpenableScreenNames()));
    std::string moments;
    for (const std::string& name : game::MomentNames()) moments += (moments.empty() ? "" : "|") + name;
    shot.add_option("--until", settings->until,
                    "After the seconds, play on until a moment, then take the picture: " + moments +
                        " (death sinks the submarine)")
        ->check(CLI::IsMember(game::MomentNames()));
    shot.add_option("--at", settings->at,
                    "Start as a player who has opened every wall, over the middle of this area of world.json "
                    "(its name, or in lower case with dashes); implies --fresh");
    shot.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] { return Screenshot(options, *settings); };
    });
}

} // namespace app
