/*
 * Checks how FishManager runs a group of fish: it places them at start, lends each caught fish a
 * health bar, plays the catch effects and brings the fish back after a delay. The manager works
 * through the catching start and end actions of its fish, so the tests only start or interrupt
 * catching and let frames pass. Fish without health are caught at once, which keeps the respawn
 * tests apart from the draining of health. Fish, manager and pool are all added before the scene
 * begins, because that is when the manager places the fish and attaches its handlers.
 */
#include "game/managers/FishManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/managers/AudioManager.h"
#include "game/managers/VibrationManager.h"
#include "game/models/EscapeFishModel.h"
#include "game/models/SimpleFishModel.h"
#include "game/models/SoundModel.h"
#include "tests/game/models/FishFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using game::FishStatus;
using gametest::FishScene;

// Builds on the shared test kind and changes only the respawn delay range, so each test can state
// the timing it depends on.
game::FishAreaSO KindWithDelays(float health, float speed, float minDelay, float maxDelay) {
    game::FishAreaSO kind = gametest::FishKind(health, speed);
    kind.SpawnDelayMin = minDelay;
    kind.SpawnDelayMax = maxDelay;
    return kind;
}

TEST(FishManager, StartPlacesEveryFishAndTakesTheFirstFishsDelayRange) {
    FishScene f;
    auto& a = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(1.0f, 0.01f, 2.0f, 3.0f)), "a");
    auto& b = f.AddFish<game::EscapeFishModel>(f.Kind(KindWithDelays(1.0f, 0.01f, 9.0f, 9.0f)), "b");
    // Moves both fish far outside the area first, so finding them within 5 units afterwards proves
    // that the start placed them.
    a.transform().SetPosition({100.0f, 100.0f, 100.0f});
    b.transform().SetPosition({100.0f, 100.0f, 100.0f});
    auto& manager = f.AddManager({&a, &b}, nullptr);
    f.Begin();
    for (game::BaseFishModel* fish : {static_cast<game::BaseFishModel*>(&a), static_cast<game::BaseFishModel*>(&b)}) {
        const engine::Vector3 p = fish->transform().Position();
        EXPECT_EQ(fish->FishStatus(), FishStatus::Free);
        EXPECT_LE(std::abs(p.x), 5.0f);
        EXPECT_LE(std::abs(p.z), 5.0f);
        EXPECT_FLOAT_EQ(p.y, -2.0f) << "placed around the manager's area centre";
    }
    // The range 2 to 3 comes from the first fish; the second fish's 9 to 9 is ignored for the
    // whole group.
    EXPECT_EQ(manager.SpawnDelays(), (std::pair<float, float>{2.0f, 3.0f}));

    // A group without fish has no first fish to ask, so the range stays 0 to 0 and the start must
    // still succeed.
    FishScene empty;
    auto& idle = empty.AddManager({}, nullptr);
    empty.Begin();
    EXPECT_EQ(idle.SpawnDelays(), (std::pair<float, float>{0.0f, 0.0f}));
}

TEST(FishManager, RespawnsACaughtFishAfterTheGroupsDelay) {
    struct Case {
        float minDelay;
        float maxDelay;
        bool fishIsSecond; ///< the caught fish is the second of the group, whose own range is 20..20
    };
    const Case cases[] = {{2.0f, 2.0f, false}, {2.0f, 2.0f, true}, {1.0f, 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minDelay << ".." << c.maxDelay << (c.fishIsSecond ? ", second fish" : ""));
        FishScene f;
        auto& first = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(0.0f, 0.01f, c.minDelay, c.maxDelay)));
        // The fish's own 20 s delay is far above the group's, so a manager using it would break
        // the upper limit when this fish is caught.
        auto& second = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(0.0f, 0.01f, 20.0f, 20.0f)));
        f.AddManager({&first, &second}, nullptr);
        f.Begin();
        game::BaseFishModel& fish = c.fishIsSecond ? second : first;
        fish.transform().SetPosition({0.0f, -2.0f, 0.0f});
        // Puts the catcher 0.1 units from the fish, so that the trip to it is over long before the
        // shortest delay of 1 s.
        f.catcher.transform().SetPosition({0.0f, -2.0f, 0.1f});
        f.Frames(2, 0.25f);                    // t = 0.5
        fish.StartCatching(f.Catcher(), 1.0f); // no health: caught at once, delay starts now
        f.Frames(1, 0.25f);
        EXPECT_EQ(fish.FishStatus(), FishStatus::WaitForSpawn);
        EXPECT_FALSE(FishScene::Shown(fish));

        int framesToFree = 0;
        // The limit of 100 frames is 25 s of game time, so a fish that never returns fails the
        // checks below instead of looping forever.
        while (fish.FishStatus() != FishStatus::Free && framesToFree < 100) {
            f.Frames(1, 0.25f);
            ++framesToFree;
        }
        // The added one is the frame already played between the catch and this loop. A 2 s delay
        // takes 8 frames of 0.25 s: that one and 7 counted here.
        const float waited = 0.25f * static_cast<float>(framesToFree + 1);
        EXPECT_GE(waited, c.minDelay);
        // The fish can return only on a frame, so a random delay may be overrun by up to one
        // frame; 1 to 3 s allows at most 3.25 s.
        EXPECT_LE(waited, c.maxDelay + 0.25f);
        if (c.minDelay == c.maxDelay) {
            EXPECT_FLOAT_EQ(waited, c.minDelay) << "a fixed delay";
        }
        EXPECT_TRUE(FishScene::Shown(fish));
        const engine::Vector3 p = fish.transform().Position();
        EXPECT_LE(std::abs(p.x), 5.0f);
        EXPECT_LE(std::abs(p.z), 5.0f);
    }
}

TEST(FishManager, RespawnDuringTheReelingPlacesTheFishBackAtOnce) {
    FishScene f;
    // A delay of zero makes the respawn due at once, while the very low speed keeps the fish on
    // its way to the catcher.
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(0.0f, 0.0001f, 0.0f, 0.0f)));
    f.AddManager({&fish}, nullptr);
    f.Begin();
    // The fish starts within 5 units of the centre, so the trip is over 60 units long and would
    // need more than 30,000 steps.
    f.catcher.transform().SetPosition({50.0f, -2.0f, 50.0f}); // a long trip at 0.002 per step
    fish.StartCatching(f.Catcher(), 1.0f);
    ASSERT_EQ(fish.FishStatus(), FishStatus::Catched);
    f.Frames(1);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free) << "Init wins over the unfinished trip";
    EXPECT_LE(std::abs(fish.transform().Position().x), 5.0f);
}

TEST(FishManager, WithoutRespawnACaughtFishStaysHidden) {
    FishScene f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(0.0f, 0.5f, 1.0f, 1.0f)));
    // The last argument switches respawning off; the fish still has a 1 s delay, so only this flag
    // keeps it from coming back.
    f.AddManager({&fish}, nullptr, false);
    f.Begin();
    fish.transform().SetPosition({0.0f, -2.0f, 0.0f});
    f.catcher.transform().SetPosition({0.0f, -2.0f, 0.05f});
    fish.StartCatching(f.Catcher(), 1.0f);
    // Ten seconds go by, ten times the delay, so a respawn that was merely late would show up.
    f.Frames(40, 0.25f);
    EXPECT_EQ(fish.FishStatus(), FishStatus::WaitForSpawn);
    EXPECT_FALSE(FishScene::Shown(fish));
    fish.StartCatching(f.Catcher(), 1.0f);
    EXPECT_EQ(fish.FishStatus(), FishStatus::WaitForSpawn) << "only Init makes it catchable again";
}

TEST(FishManager, HandsOutABarBeforeTheFishShowsItAndTakesItBackWhenLetGo) {
    FishScene f;
    auto& a = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(100.0f, 0.01f, 1.0f, 1.0f)), "a");
    auto& b = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(100.0f, 0.01f, 1.0f, 1.0f)), "b");
    // One ready bar for two fish makes the pool grow when the second fish is caught while the
    // first still holds its bar.
    game::FishHelthbarPoolManager& pool = f.stage.MakePool(1);
    f.AddManager({&a, &b}, &pool);
    f.Begin();

    // A catcher attaches after start: the manager's handler has run before it.
    game::FishHealthbar* seenByCatcher = nullptr;
    // Records the bar at the moment the action is raised, which shows that the bar is assigned
    // during the event and not some time after it.
    a.CatchingStart.Add([&](game::BaseFishModel& fish) { seenByCatcher = fish.Healthbar(); });
    a.StartCatching(f.Catcher(), 1.0f);
    ASSERT_NE(a.Healthbar(), nullptr);
    EXPECT_EQ(seenByCatcher, a.Healthbar());
    EXPECT_TRUE(a.Healthbar()->IsActive()) << "the fish shows the bar it was handed";

    b.StartCatching(f.Catcher(), 1.0f);
    ASSERT_NE(b.Healthbar(), nullptr);
    EXPECT_NE(b.Healthbar(), a.Healthbar()) << "two fish held at once get two bars";
    EXPECT_EQ(pool.PoolSize(), 2);
    EXPECT_EQ(pool.SpawnedHealthes().size(), 2u);

    // Keeps the pointer, because the fish clears its own as soon as catching is interrupted.
    game::FishHealthbar* barOfA = a.Healthbar();
    a.InterruptCatching();
    EXPECT_EQ(a.Healthbar(), nullptr);
    EXPECT_FALSE(barOfA->IsActive());
    EXPECT_EQ(pool.SpawnedHealthes(), (std::vector<game::FishHealthbar*>{b.Healthbar()}));
}

TEST(FishManager, ACatchDrainsTheBarShowsTheBonusExperienceAndReturnsTheBar) {
    FishScene f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(2.0f, 0.01f, 5.0f, 5.0f)));
    game::FishHelthbarPoolManager& pool = f.stage.MakePool(1);
    f.AddManager({&fish}, &pool);
    f.Begin();
    game::PlayerStatsData levels = f.Data();
    levels.ModifiersData()[static_cast<int32_t>(game::ModifiersEnum::Bonus_Exp_Income)] = 4; // +30 %
    // Publishes the changed levels to whoever listens to the stats, so the bonus counts before the
    // catch begins.
    f.stats.StatsUpdatedAction.Invoke(levels);

    fish.StartCatching(f.Catcher(), 48.149998f); // one health per frame: two frames
    // Held separately because the fish gives up its bar on the catch, while the bar goes on
    // animating and is still examined below.
    game::FishHealthbar* bar = fish.Healthbar();
    ASSERT_NE(bar, nullptr);
    f.Frames(1);
    // The child indices follow the layout the stage builds: the fill image is the second child of
    // the first child, and the experience text sits on the second child of the bar.
    const auto* fill = bar->gameObject().transform().GetChild(0).GetChild(1).gameObject().GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);
    // One of two health points is gone after the first frame, so the bar is half full.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    f.Frames(1);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Catched);
    EXPECT_EQ(fish.Healthbar(), nullptr);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f) << "the last step shows an empty bar";
    const auto* exp = bar->gameObject().transform().GetChild(1).gameObject().GetComponent<engine::Text>();
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(fish.GeneralFishData().Exp, 13);
    EXPECT_EQ(exp->text, "+13 EX") << "the bar shows the experience the catch credits";
    EXPECT_TRUE(bar->IsActive()) << "still animating";
    // The bar returns to the pool only when its closing animation has ended, so enough frames are
    // played to finish it.
    f.Frames(40);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_TRUE(pool.SpawnedHealthes().empty());
}

/// Records the haptic patterns asked for; installed into VibrationManager for its lifetime.
class RecordingHaptics : public engine::Haptics {
public:
    // Puts itself into the static VibrationManager and takes itself out again in the destructor,
    // so that no pointer to it remains after the test.
    RecordingHaptics() { game::VibrationManager::SetHaptics(this); }
    ~RecordingHaptics() override { game::VibrationManager::SetHaptics(nullptr); }
    // Not copyable, because destroying a copy would clear the static pointer while the first
    // object is still recording.
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    // Returns true so that the caller takes the pattern as played.
    bool Vibrate(engine::HapticPattern pattern) override {
        played.push_back(pattern);
        return true;
    }
    bool IsEnabled() const override { return true; }
    void SetEnabled(bool) override {}

    std::vector<engine::HapticPattern> played;
};

TEST(FishManager, ACatchPlaysOneBubbleAndALightImpactEvenWithoutRespawn) {
    for (bool canRespawn : {true, false}) {
        SCOPED_TRACE(canRespawn);
        // Declared before the scene and therefore destroyed after it, so it is still there while
        // the scene's objects are torn down.
        RecordingHaptics haptics;
        FishScene f;
        auto& audio = f.scene.CreateGameObject("audio").AddComponent<game::AudioManager>();
        std::vector<engine::AudioSource*> bubbles;
        std::vector<game::SoundModel*> models;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object = f.scene.CreateGameObject("bubble " + std::to_string(i));
            auto& source = object.AddComponent<engine::AudioSource>();
            source.clip = {"bubble", 1.0f};
            auto& model = object.AddComponent<game::SoundModel>();
            // No sound id is set, because bubbles are picked at random from the list and not
            // looked up by id.
            model.SetAudioSource(&source);
            bubbles.push_back(&source);
            models.push_back(&model);
        }
        audio.SetBubbleBlowSoundModels(models);
        auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(0.0f, 0.01f, 1.0f, 1.0f)));
        f.AddManager({&fish}, nullptr, canRespawn);
        f.Begin();
        // Without health the catch happens inside this call. No frame is played before the checks,
        // so the sound and the impact must come from the catch itself and not from the later
        // respawn.
        fish.StartCatching(f.Catcher(), 1.0f);
        int playing = 0;
        for (const engine::AudioSource* source : bubbles)
            playing += source->IsPlaying() ? 1 : 0;
        EXPECT_EQ(playing, 1);
        // Comparing the whole list also rules out a second or different pattern.
        EXPECT_EQ(haptics.played, (std::vector<engine::HapticPattern>{engine::HapticPattern::LightImpact}));
    }
}

// A manager that goes away must detach its handlers from the fish, since the fish live on and
// would otherwise call into a destroyed object.
TEST(FishManager, DestroyedManagerLeavesTheFishAlone) {
    FishScene f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(KindWithDelays(0.0f, 0.01f, 0.5f, 0.5f)));
    game::FishHelthbarPoolManager& pool = f.stage.MakePool(1);
    auto& manager = f.AddManager({&fish}, &pool);
    f.Begin();
    f.scene.Destroy(manager.gameObject());
    // One frame is played after the destroy request before the handlers are counted.
    f.Frames(1);
    EXPECT_EQ(fish.CatchingStart.Count(), 0u);
    EXPECT_EQ(fish.CatchingEnd.Count(), 0u);
    fish.StartCatching(f.Catcher(), 1.0f);
    // The pool still exists, but without the manager's handler nobody passes one of its bars to
    // the fish.
    EXPECT_EQ(fish.Healthbar(), nullptr);
    // Plays 2.5 s, five times the respawn delay, so a timer that survived the manager would have
    // brought the fish back.
    f.Frames(10, 0.25f);
    EXPECT_NE(fish.FishStatus(), FishStatus::Free) << "nobody respawns it";
}

} // namespace
