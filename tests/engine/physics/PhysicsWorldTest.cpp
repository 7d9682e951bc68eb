#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Scene;
using engine::SphereCollider;
using engine::Vector3;
using Journal = std::vector<std::string>;

constexpr float Step = 0.02f;

// Appends rather than `"o" + std::to_string(i)`, which trips a false -Wrestrict of GCC 12 at -O3.
std::string Numbered(std::string prefix, int number) {
    prefix += std::to_string(number);
    return prefix;
}

/// Writes "<object>.Enter(<other object>)" / "<object>.Exit(<other object>)" for every trigger callback and
/// runs an optional action on each.
class TriggerJournal : public engine::Component {
public:
    explicit TriggerJournal(Journal& journal) : _journal(journal) {}

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

    std::function<void(const std::string& kind, Collider& other)> onCallback;

private:
    void Note(const std::string& kind, Collider& other) {
        _journal.push_back(gameObject().name + "." + kind + "(" + other.gameObject().name + ")");
        if (onCallback) onCallback(kind, other);
    }

    Journal& _journal;
};

class PhysicsWorldFixture : public testing::Test {
protected:
    GameObject& Sphere(const std::string& name, Vector3 position, float radius, bool trigger) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        auto& collider = object.AddComponent<SphereCollider>();
        collider.SetRadius(radius);
        collider.SetTrigger(trigger);
        object.AddComponent<TriggerJournal>(journal);
        return object;
    }
    TriggerJournal& JournalOf(GameObject& object) { return *object.GetComponent<TriggerJournal>(); }

    /// Plays one fixed step and returns what it delivered.
    Journal StepAndTake() {
        scene.Tick(Step);
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    Scene scene;
    Journal journal;
};

TEST_F(PhysicsWorldFixture, TriggerEnterAndExitReachBothObjectsOnce) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {5, 0, 0}, 0.5f, false);
    scene.Start();
    EXPECT_TRUE(StepAndTake().empty());

    fish.transform().SetPosition({1.2f, 0, 0});
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    EXPECT_TRUE(StepAndTake().empty()) << "a lasting overlap is reported once";
    EXPECT_TRUE(PhysicsWorld::Of(scene).IsOverlapping(*fish.GetComponent<Collider>(), *zone.GetComponent<Collider>()));

    fish.transform().SetPosition({1.6f, 0, 0});
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Exit(fish)", "fish.Exit(zone)"}));
    EXPECT_TRUE(StepAndTake().empty());
    EXPECT_EQ(PhysicsWorld::Of(scene).OverlapCount(), 0u);
}

TEST_F(PhysicsWorldFixture, PairsNeedATriggerAndTwoObjects) {
    Sphere("solidA", {0, 0, 0}, 1.0f, false);
    Sphere("solidB", {0.5f, 0, 0}, 1.0f, false);
    GameObject& both = Sphere("both", {10, 0, 0}, 1.0f, true);
    both.AddComponent<SphereCollider>().SetRadius(2.0f); // a second collider of the same object
    scene.Start();
    EXPECT_TRUE(StepAndTake().empty());
}

TEST_F(PhysicsWorldFixture, ObjectsMovedOnlyByTheirTransformTrigger) {
    // Neither object has a body; one walks into the other by its transform alone, step by step.
    GameObject& station = Sphere("station", {0, 0, 0}, 2.0f, true);
    GameObject& boat = Sphere("boat", {-6, 0, 0}, 0.5f, false);
    struct Walker : engine::Component {
        void FixedUpdate() override { transform().Translate({0.5f, 0, 0}); }
    };
    boat.AddComponent<Walker>();
    scene.Start();
    Journal all;
    for (int i = 0; i < 30; ++i) {
        for (auto& entry : StepAndTake())
            all.push_back(std::to_string(i) + ":" + entry);
    }
    // Touching counts: enter when the boat's x reaches -2.5, exit once it passes 2.5.
    EXPECT_EQ(all, (Journal{"6:station.Enter(boat)", "6:boat.Enter(station)", "17:station.Exit(boat)",
                            "17:boat.Exit(station)"}));
    (void)station;
}

TEST_F(PhysicsWorldFixture, CallbacksGoToEveryEnabledComponent) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    auto& second = zone.AddComponent<TriggerJournal>(journal);
    auto& disabled = zone.AddComponent<TriggerJournal>(journal);
    disabled.SetEnabled(false);
    Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    second.onCallback = [&](const std::string&, Collider&) { journal.back() += "#2"; };
    disabled.onCallback = [&](const std::string&, Collider&) { journal.back() += "#disabled"; };
    scene.Start();
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "zone.Enter(fish)#2", "fish.Enter(zone)"}));
}

// How a collider stops taking part; each must end its overlap with exits to the other object.
struct EndCase {
    const char* name;
    std::function<void(Scene&, GameObject& fish)> end;
    bool fishHearsExit;
};

void PrintTo(const EndCase& endCase, std::ostream* out) {
    *out << endCase.name;
}

class PhysicsWorldEnds : public PhysicsWorldFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(PhysicsWorldEnds, OverlapEndsWithExit) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    scene.Start();
    ASSERT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));

    GetParam().end(scene, fish);
    Journal expected{"zone.Exit(fish)"};
    if (GetParam().fishHearsExit) expected.push_back("fish.Exit(zone)");
    EXPECT_EQ(StepAndTake(), expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(StepAndTake().empty()) << "the exit comes once";
    EXPECT_EQ(PhysicsWorld::Of(scene).OverlapCount(), 0u);
    (void)zone;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorldEnds,
    testing::Values(
        // The fish's own journal is still enabled when only its collider is switched off.
        EndCase{"ColliderDisabled", [](Scene&, GameObject& fish) { fish.GetComponent<Collider>()->SetEnabled(false); },
                true},
        EndCase{"ObjectDeactivated", [](Scene&, GameObject& fish) { fish.SetActive(false); }, false},
        EndCase{"ParentDeactivated",
                [](Scene& scene, GameObject& fish) {
                    GameObject& parent = scene.CreateGameObject("school");
                    fish.transform().SetParent(&parent.transform());
                    parent.SetActive(false);
                },
                false},
        EndCase{"ObjectDestroyed", [](Scene& scene, GameObject& fish) { scene.Destroy(fish); }, false},
        EndCase{"RadiiShrunk",
                [](Scene& scene, GameObject& fish) {
                    fish.GetComponent<SphereCollider>()->SetRadius(0.2f);
                    scene.Find("zone")->GetComponent<SphereCollider>()->SetRadius(0.2f);
                },
                true},
        EndCase{"CentreMovedAway",
                [](Scene&, GameObject& fish) { fish.GetComponent<Collider>()->SetCenter({10, 0, 0}); }, true},
        EndCase{"TriggerFlagCleared",
                [](Scene&, GameObject& fish) {
                    // Both solid now: no pair is considered any more.
                    fish.scene().Find("zone")->GetComponent<Collider>()->SetTrigger(false);
                },
                true}),
    [](const testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

// A change to a collider after the start that makes a zone of radius 1 at the origin and a fish of radius 0.5
// three units away (unless moved before the start) overlap; each must begin the overlap at the next step.
struct BeginCase {
    const char* name;
    std::function<void(GameObject& zone, GameObject& fish)> before; // before the start
    std::function<void(GameObject& zone, GameObject& fish)> change;
};

void PrintTo(const BeginCase& beginCase, std::ostream* out) {
    *out << beginCase.name;
}

class PhysicsWorldBegins : public PhysicsWorldFixture, public testing::WithParamInterface<BeginCase> {};

TEST_P(PhysicsWorldBegins, OverlapBeginsAtTheNextStep) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {3, 0, 0}, 0.5f, false);
    if (GetParam().before) GetParam().before(zone, fish);
    scene.Start();
    EXPECT_TRUE(StepAndTake().empty());
    GetParam().change(zone, fish);
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    EXPECT_TRUE(StepAndTake().empty());
}

// Places the fish on the zone's edge, where it overlaps the zone whenever both take part.
void OnTheEdge(GameObject& fish) {
    fish.transform().SetPosition({0.5f, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorldBegins,
    testing::Values(
        BeginCase{"ZoneRadiusGrown", nullptr,
                  [](GameObject& zone, GameObject&) { zone.GetComponent<SphereCollider>()->SetRadius(3.0f); }},
        BeginCase{"CentreMovedOntoTheZone", nullptr,
                  [](GameObject&, GameObject& fish) { fish.GetComponent<Collider>()->SetCenter({-3, 0, 0}); }},
        BeginCase{"CentreMovedBackToTheObject",
                  [](GameObject&, GameObject& fish) {
                      OnTheEdge(fish);
                      fish.GetComponent<Collider>()->SetCenter({5, 0, 0});
                  },
                  [](GameObject&, GameObject& fish) { fish.GetComponent<Collider>()->SetCenter({0, 0, 0}); }},
        BeginCase{"ColliderEnabled",
                  [](GameObject&, GameObject& fish) {
                      OnTheEdge(fish);
                      fish.GetComponent<Collider>()->SetEnabled(false);
                  },
                  [](GameObject&, GameObject& fish) { fish.GetComponent<Collider>()->SetEnabled(true); }},
        BeginCase{"ObjectActivated",
                  [](GameObject&, GameObject& fish) {
                      OnTheEdge(fish);
                      fish.SetActive(false);
                  },
                  [](GameObject&, GameObject& fish) { fish.SetActive(true); }},
        BeginCase{"ZoneMadeATrigger",
                  [](GameObject& zone, GameObject& fish) {
                      OnTheEdge(fish);
                      zone.GetComponent<Collider>()->SetTrigger(false);
                  },
                  [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetTrigger(true); }}),
    [](const testing::TestParamInfo<BeginCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsWorldFixture, DestroyedDuringUpdateExitsBeforeTheFrameRemovesIt) {
    // The exit comes after LateUpdate, before the end-of-frame removal, so the leaving collider still exists
    // and whatever the handler destroys in turn is removed by that same removal, properly torn down.
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    GameObject& bystander = scene.CreateGameObject("bystander");
    Journal phases;
    bystander.AddComponent<testsupport::Recorder>(phases);
    Collider* seen = nullptr;
    JournalOf(zone).onCallback = [&](const std::string& kind, Collider& other) {
        if (kind != "Exit") return;
        seen = &other;
        scene.Destroy(bystander);
    };
    struct Destroyer : engine::Component {
        GameObject* target = nullptr;
        void Update() override {
            if (target != nullptr) scene().Destroy(*std::exchange(target, nullptr));
        }
    };
    scene.Start();
    StepAndTake();
    Collider* fishCollider = fish.GetComponent<Collider>();
    zone.AddComponent<Destroyer>().target = &fish;
    phases.clear();
    // Half a step: no physics step runs in this frame, yet the fish is removed at its end.
    scene.Tick(Step * 0.5f);
    EXPECT_EQ(journal, (Journal{"zone.Exit(fish)"}));
    EXPECT_EQ(seen, fishCollider) << "the exit hands over the leaving collider while it still exists";
    EXPECT_EQ(scene.Find("fish"), nullptr);
    EXPECT_EQ(scene.Find("bystander"), nullptr);
    EXPECT_EQ(phases,
              (Journal{"bystander.Update", "bystander.LateUpdate", "bystander.OnDisable", "bystander.OnDestroy"}));
    EXPECT_EQ(PhysicsWorld::Of(scene).OverlapCount(), 0u);
}

TEST_F(PhysicsWorldFixture, DeactivatedAndBackBeforeTheStepExitsAndEntersAgain) {
    // A caught fish hidden and shown again in the same frame is a new visitor.
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    scene.Start();
    StepAndTake();
    fish.SetActive(false);
    fish.SetActive(true);
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Exit(fish)", "fish.Exit(zone)", "zone.Enter(fish)", "fish.Enter(zone)"}));
    (void)zone;
}

TEST_F(PhysicsWorldFixture, DeliversInOrderOfColliderIds) {
    // Created in a scrambled order of names; all overlap in the first step. Exits precede enters, pairs come
    // in order of (lower id, higher id) and the lower id's object hears first.
    GameObject& c = Sphere("c", {0, 0, 0}, 1.0f, true);
    Sphere("a", {0.2f, 0, 0}, 1.0f, false);
    Sphere("d", {0.4f, 0, 0}, 1.0f, true);
    GameObject& b = Sphere("b", {50, 0, 0}, 1.0f, false);
    scene.Start();
    EXPECT_EQ(StepAndTake(),
              (Journal{"c.Enter(a)", "a.Enter(c)", "c.Enter(d)", "d.Enter(c)", "a.Enter(d)", "d.Enter(a)"}));
    // In one step: c leaves everything, b arrives at d.
    c.transform().SetPosition({-50, 0, 0});
    b.transform().SetPosition({0.6f, 0, 0});
    EXPECT_EQ(StepAndTake(), (Journal{"c.Exit(a)", "a.Exit(c)", "c.Exit(d)", "d.Exit(c)", "d.Enter(b)", "b.Enter(d)"}));
}

TEST_F(PhysicsWorldFixture, SameSceneGivesTheSameJournal) {
    // Many movers in a crowd: the callbacks of two identical runs agree, entry for entry.
    const auto run = [](uint64_t seed) {
        Scene scene(seed);
        Journal journal;
        struct Wanderer : engine::Component {
            void FixedUpdate() override {
                transform().Translate({random().Range(-0.3f, 0.3f), 0, random().Range(-0.3f, 0.3f)});
            }
        };
        for (int i = 0; i < 60; ++i) {
            GameObject& object = scene.CreateGameObject(Numbered("o", i));
            object.transform().SetPosition({static_cast<float>(i % 8), 0, static_cast<float>(i / 8)});
            auto& collider = object.AddComponent<SphereCollider>();
            collider.SetRadius(0.4f);
            collider.SetTrigger(i % 3 == 0);
            object.AddComponent<TriggerJournal>(journal);
            object.AddComponent<Wanderer>();
        }
        scene.Start();
        for (int i = 0; i < 100; ++i)
            scene.Tick(Step);
        return journal;
    };
    const Journal first = run(7);
    EXPECT_GT(first.size(), 100u) << "the crowd should meet often";
    EXPECT_EQ(first, run(7));
}

TEST_F(PhysicsWorldFixture, HandlersMayDestroyDeactivateAndMoveDuringDelivery) {
    // The zone's first enter hides one fish, destroys another and moves a third away; every enter of the step
    // is still delivered once, and the overlaps end by the next step.
    GameObject& zone = Sphere("zone", {0, 0, 0}, 2.0f, true);
    GameObject& f1 = Sphere("f1", {0.5f, 0, 0}, 0.5f, false);
    GameObject& f2 = Sphere("f2", {-0.5f, 0, 0}, 0.5f, false);
    GameObject& f3 = Sphere("f3", {0, 0.5f, 0}, 0.5f, false);
    bool done = false;
    JournalOf(zone).onCallback = [&](const std::string& kind, Collider&) {
        if (kind != "Enter" || done) return;
        done = true;
        f1.SetActive(false);
        scene.Destroy(f2);
        f3.transform().SetPosition({100, 0, 0});
        // A new collider added mid-delivery joins at the next step.
        Sphere("late", {0, 0, 0}, 0.5f, false);
    };
    scene.Start();
    Journal first = StepAndTake();
    // f1 is inactive and f2 destroyed by the time they would hear; f2's overlap ends before the frame removes it.
    EXPECT_EQ(first,
              (Journal{"zone.Enter(f1)", "zone.Enter(f2)", "zone.Enter(f3)", "f3.Enter(zone)", "zone.Exit(f2)"}));
    EXPECT_EQ(StepAndTake(),
              (Journal{"zone.Exit(f1)", "zone.Exit(f3)", "f3.Exit(zone)", "zone.Enter(late)", "late.Enter(zone)"}));
}

TEST_F(PhysicsWorldFixture, ThrowingHandlerIsLoggedAndOthersStillHear) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    JournalOf(zone).onCallback = [](const std::string&, Collider&) { throw std::runtime_error("boom"); };
    testsupport::CapturedLog log;
    scene.Start();
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    EXPECT_EQ(log.Count(engine::LogType::Exception, "boom"), 1);
}

TEST_F(PhysicsWorldFixture, IgnoredLayersNeitherTriggerNorKeepOverlaps) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    zone.layer = 3;
    fish.layer = 8;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    world.IgnoreLayerCollision(8, 3);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(3, 8));
    scene.Start();
    EXPECT_TRUE(StepAndTake().empty());

    world.IgnoreLayerCollision(3, 8, false);
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    world.IgnoreLayerCollision(3, 8);
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Exit(fish)", "fish.Exit(zone)"}));

    testsupport::CapturedLog log;
    world.IgnoreLayerCollision(32, 0);
    EXPECT_EQ(log.Count(engine::LogType::Assert, "0 to 31"), 1);
    EXPECT_FALSE(world.GetIgnoreLayerCollision(32, 0));
}

TEST_F(PhysicsWorldFixture, ALayerSetBetweenStepsIsSeenByTheNext) {
    GameObject& zone = Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& fish = Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    PhysicsWorld::Of(scene).IgnoreLayerCollision(8, 3);
    zone.layer = 3;
    scene.Start();
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    fish.layer = 8;
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Exit(fish)", "fish.Exit(zone)"}));
    fish.layer = 0;
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
}

TEST_F(PhysicsWorldFixture, ScaledCatchingCapsuleMeetsFishAtItsWorldRadius) {
    // The submarine's catching capsule: local radius 0.014 on an object of scale 1000 reaches 14 units.
    GameObject& catcher = scene.CreateGameObject("catcher");
    catcher.transform().SetLocalScale(Vector3(1000.0f));
    auto& capsule = catcher.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.014f;
    capsule.height = 0.01f;
    capsule.SetTrigger(true);
    catcher.AddComponent<TriggerJournal>(journal);
    GameObject& fish = Sphere("fish", {14.4f, 0, 0}, 0.5f, false);
    scene.Start();
    EXPECT_EQ(StepAndTake(), (Journal{"catcher.Enter(fish)", "fish.Enter(catcher)"}));
    fish.transform().SetPosition({14.6f, 0, 0});
    EXPECT_EQ(StepAndTake(), (Journal{"catcher.Exit(fish)", "fish.Exit(catcher)"}));
}

TEST_F(PhysicsWorldFixture, SphereNotFiniteTouchesNothingUntilFiniteAgain) {
    // A fish inside a zone that meets it is taken, each step, to a place or a scale that is not finite: it leaves
    // the zone, and comes back once whole again. Fifty fish around keep the pair finder on its crowded ways.
    Sphere("zone", {0, 0, 0}, 2.0f, true);
    GameObject& fish = Sphere("fish", {0.5f, 0, 0}, 0.5f, false);
    for (int i = 0; i < 50; ++i)
        Sphere(Numbered("far", i), {100.0f + 3.0f * i, 0, 0}, 0.5f, false);
    scene.Start();
    EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        Vector3 position;
        Vector3 scale;
    } cases[] = {
        {"a place not a number", {nan, 0, 0}, Vector3(1.0f)},
        {"an endless place", {0, 0, -endless}, Vector3(1.0f)},
        {"an endless scale", {0.5f, 0, 0}, {1.0f, endless, 1.0f}},
        {"a scale not a number", {0.5f, 0, 0}, {nan, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fish.transform().SetPosition(c.position);
        fish.transform().SetLocalScale(c.scale);
        EXPECT_EQ(StepAndTake(), (Journal{"zone.Exit(fish)", "fish.Exit(zone)"}));
        fish.transform().SetPosition({0.5f, 0, 0});
        fish.transform().SetLocalScale(Vector3(1.0f));
        EXPECT_EQ(StepAndTake(), (Journal{"zone.Enter(fish)", "fish.Enter(zone)"}));
    }
}

TEST_F(PhysicsWorldFixture, HugeAndTinyCollidersMeet) {
    // A world-sized trigger, a station and a tiny fish: grid levels far apart still find each other.
    GameObject& sea = scene.CreateGameObject("sea");
    auto& box = sea.AddComponent<engine::BoxCollider>();
    box.size = Vector3(1e9f); // beyond the coarsest grid cells
    box.SetTrigger(true);
    sea.AddComponent<TriggerJournal>(journal);
    Sphere("station", {300, 0, 300}, 20.0f, true);
    Sphere("fish", {310, 0, 300}, 0.01f, false);
    for (int i = 0; i < 50; ++i)
        Sphere(Numbered("far", i), {-1000.0f - 3.0f * i, 0, 0}, 1.0f, false);
    scene.Start();
    Journal got = StepAndTake();
    EXPECT_EQ(std::count(got.begin(), got.end(), "fish.Enter(station)"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "fish.Enter(sea)"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "station.Enter(sea)"), 1);
    EXPECT_EQ(got.size(), 2u * (3u + 50u));
}

} // namespace
