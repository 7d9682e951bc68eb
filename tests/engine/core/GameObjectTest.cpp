#include "engine/core/Scene.h"

#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shape : engine::Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Named {
    virtual ~Named() = default;
    virtual std::string Label() const = 0;
};
struct Badge : engine::Component, Named {
    std::string Label() const override { return "badge"; }
};

// Lookups are remembered per pair of concrete and wanted type; each object here asks the same questions
// of different concrete types, twice, so a remembered answer given to the wrong type shows.
TEST(GameObject, GetComponentFindsTheTypeItsBasesAndItsInterfaces) {
    engine::Scene scene;
    engine::GameObject& a = scene.CreateGameObject("a");
    Round& round = a.AddComponent<Round>();
    Badge& badge = a.AddComponent<Badge>();
    engine::GameObject& b = scene.CreateGameObject("b");
    Square& square = b.AddComponent<Square>();
    engine::GameObject& c = scene.CreateGameObject("c");
    Shape& plain = c.AddComponent<Shape>();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(a.GetComponent<Shape>(), &round);
        EXPECT_EQ(a.GetComponent<Round>(), &round);
        EXPECT_EQ(a.GetComponent<Square>(), nullptr);
        EXPECT_EQ(a.GetComponent<Badge>(), &badge);
        ASSERT_NE(a.GetComponent<Named>(), nullptr);
        EXPECT_EQ(a.GetComponent<Named>(), static_cast<Named*>(&badge)) << "an interface beside Component";
        EXPECT_EQ(a.GetComponent<Named>()->Label(), "badge");
        EXPECT_EQ(b.GetComponent<Shape>(), &square);
        EXPECT_EQ(b.GetComponent<Round>(), nullptr);
        EXPECT_EQ(b.GetComponent<Named>(), nullptr);
        EXPECT_EQ(c.GetComponent<Shape>(), &plain);
        EXPECT_EQ(c.GetComponent<Round>(), nullptr);
        EXPECT_EQ(a.GetComponents<engine::Component>().size(), 2u);
        EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&round, &square, &plain}));
    }
}

// The scene calls a phase only on components whose type overrides it: an override inherited from a base
// class or declared private still counts.
TEST(GameObject, PhasesReachOverridesInheritedOrPrivate) {
    using Journal = std::vector<std::string>;
    struct Stepper : engine::Component {
        explicit Stepper(Journal& journal) : journal(journal) {}
        void FixedUpdate() override { journal.push_back(gameObject().name + ".FixedUpdate"); }
        Journal& journal;
    };
    struct InheritsStep : Stepper {
        using Stepper::Stepper;
    };
    struct Secretive : engine::Component {
        explicit Secretive(Journal& journal) : journal(journal) {}
        Journal& journal;

    private:
        void Update() override { journal.push_back(gameObject().name + ".Update"); }
    };
    Journal journal;
    engine::Scene scene;
    scene.CreateGameObject("idle").AddComponent<Shape>();
    scene.CreateGameObject("inherited").AddComponent<InheritsStep>(journal);
    scene.CreateGameObject("private").AddComponent<Secretive>(journal);
    scene.CreateGameObject("all").AddComponent<testsupport::Recorder>(journal);
    scene.Start();
    journal.clear();
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"inherited.FixedUpdate", "all.FixedUpdate", "private.Update", "all.Update",
                                "all.LateUpdate"}));
}

// A component going away with its object may still read the object's name. Names long enough to live on the heap
// show, under AddressSanitizer, a name freed before the components are.
TEST(GameObject, ComponentsAreFreedWhileTheirObjectIsStillWhole) {
    struct Mourner : engine::Component {
        std::vector<std::string>* farewells = nullptr;
        ~Mourner() override {
            farewells->push_back(gameObject().name);
        }
    };
    std::vector<std::string> farewells;
    {
        engine::Scene scene;
        engine::GameObject& early = scene.CreateGameObject("an object removed during play");
        early.AddComponent<Mourner>().farewells = &farewells;
        early.AddComponent<Shape>();
        scene.CreateGameObject("an object kept until the end").AddComponent<Mourner>().farewells = &farewells;
        scene.Start();
        scene.Destroy(early);
        scene.Tick(0.02f);
        EXPECT_EQ(farewells, (std::vector<std::string>{"an object removed during play"}));
    }
    EXPECT_EQ(farewells, (std::vector<std::string>{"an object removed during play", "an object kept until the end"}));
}

} // namespace
