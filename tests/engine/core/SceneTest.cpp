/*
 * Pins down the order in which a Scene calls its components and systems through set-up, frames and
 * teardown. The usual pattern is to attach Recorder components that append "object.Phase" entries
 * to a shared Journal, drive the scene with Start, Tick or Quit, and compare the journal with the
 * exact expected sequence. Clearing the journal between steps keeps set-up entries out of what is
 * being checked. The journal is declared before the scene, so it outlives the recorders that write
 * to it. Where a journal entry is not enough, small local components and systems act from inside a
 * callback or count their own calls.
 */
#include "engine/core/Scene.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::Recorder;
using Journal = std::vector<std::string>;

// The dot is part of the match: asking for "Update" keeps "a.Update" but drops "a.FixedUpdate" and
// "a.LateUpdate", which end in the same letters. Entries keep their order, so the result can be
// compared as a sequence as well as counted.
Journal Only(const Journal& journal, const std::string& phase) {
    Journal filtered;
    for (const auto& entry : journal) {
        if (entry.ends_with("." + phase)) filtered.push_back(entry);
    }
    return filtered;
}

TEST(Scene, StartSetsEveryComponentUpBeforeStartingAny) {
    Journal journal;
    engine::Scene scene;
    scene.CreateGameObject("a").AddComponent<Recorder>(journal);
    scene.CreateGameObject("b").AddComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty()) << "nothing runs before Start";
    scene.Start();
    // Awake and OnEnable run as a pair for each component, while Start waits for a second pass.
    // When a.Start runs, b has already had its Awake, so a Start may rely on what other components
    // set up there.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST(Scene, FrameRunsPhasesInOrder) {
    Journal journal;
    engine::Scene scene;
    scene.CreateGameObject("a").AddComponent<Recorder>(journal);
    scene.CreateGameObject("b").AddComponent<Recorder>(journal);
    scene.Start();
    journal.clear();
    scene.onDraw = [&] { journal.push_back("draw"); };
    // 0.02 s is exactly one fixed step, so FixedUpdate shows up once for each component. Each
    // phase finishes for both components before the next phase begins.
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                "b.LateUpdate", "draw"}));
}

struct Decoration : Recorder {
    using Recorder::Recorder;
    // This constant is all that sets Decoration apart from Recorder, so a difference in their
    // journals can only come from it.
    static constexpr bool PresentationOnly = true;
};

// A picture-only component is left out of the frame's phases while the scene is headless, and only then;
// its set-up and everything else go on as usual.
TEST(Scene, HeadlessSceneSkipsThePhasesOfPictureOnlyComponents) {
    Journal journal;
    engine::Scene scene;
    scene.CreateGameObject("game").AddComponent<Recorder>(journal);
    scene.CreateGameObject("look").AddComponent<Decoration>(journal);
    scene.SetHeadless(true);
    scene.Start();
    EXPECT_EQ(journal, (Journal{"game.Awake", "game.OnEnable", "look.Awake", "look.OnEnable", "game.Start",
                                "look.Start"}));
    journal.clear();
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"game.FixedUpdate", "game.Update", "game.LateUpdate"}));
    journal.clear();
    // The switch takes effect on a scene that is already running. The component had its Start
    // while headless, so it goes straight into the phases with no second set-up.
    scene.SetHeadless(false);
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"game.FixedUpdate", "look.FixedUpdate", "game.Update", "look.Update",
                                "game.LateUpdate", "look.LateUpdate"}));
}

// Time left over from a frame carries into the next one. With 0.05 s frames the first runs two
// steps and keeps 0.01 s, the second has 0.06 s and runs three, and the next two repeat this: 2 +
// 3 + 2 + 3 = 10. The 2 s frame gives 16 steps, or 0.32 s of fixed time, where an uncut one would
// give 100.
TEST(Scene, FixedStepsFollowGameTime) {
    struct Case {
        float dt;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 60, 50}, // 60 fps: five steps every six frames
        {0.02f, 10, 10},
        {0.05f, 4, 10},
        {2.0f, 1, 16}, // a long frame is cut to the maximum delta time
        {0.0f, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        Journal journal;
        // A new scene for each case keeps leftover fixed time and the frame count from leaking
        // into the next.
        engine::Scene scene;
        scene.CreateGameObject("a").AddComponent<Recorder>(journal);
        // Start is never called here: the first Tick does the set-up itself and still runs that
        // frame's fixed steps, or the counts would fall short. Frames with a zero dt run no steps
        // but still count in frameCount.
        for (int i = 0; i < c.frames; ++i) scene.Tick(c.dt);
        EXPECT_EQ(static_cast<int>(Only(journal, "FixedUpdate").size()), c.expectedSteps);
        EXPECT_EQ(scene.time.frameCount, c.frames);
    }
}

// The same time().deltaTime reads differently by phase: the fixed step inside FixedUpdate, the
// whole frame inside Update.
TEST(Scene, FixedUpdateSeesFixedDeltaTime) {
    struct Probe : engine::Component {
        std::vector<float> fixed, frame;
        void FixedUpdate() override { fixed.push_back(time().deltaTime); }
        void Update() override { frame.push_back(time().deltaTime); }
    };
    engine::Scene scene;
    auto& probe = scene.CreateGameObject("p").AddComponent<Probe>();
    scene.Tick(0.05f);
    // 0.05 s holds two whole steps of 0.02 s, with 0.01 s left over. The size is asserted rather
    // than expected because the next line indexes the vector.
    ASSERT_EQ(probe.fixed.size(), 2u);
    EXPECT_FLOAT_EQ(probe.fixed[0], 0.02f);
    ASSERT_EQ(probe.frame.size(), 1u);
    EXPECT_FLOAT_EQ(probe.frame[0], 0.05f);
    // Game time moves by the full frame, not by the 0.04 s that the fixed steps covered.
    EXPECT_FLOAT_EQ(scene.time.time, 0.05f);
}

TEST(Scene, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Journal journal;
    struct Spawner : engine::Component {
        Journal* journal;
        bool done = false;
        void Update() override {
            // Without this guard, the second Tick would spawn another object and add its Awake and
            // OnEnable to the journal.
            if (done) return;
            done = true;
            scene().CreateGameObject("late").AddComponent<Recorder>(*journal);
        }
    };
    engine::Scene scene;
    scene.CreateGameObject("spawner").AddComponent<Spawner>().journal = &journal;
    // Two frames of 0.005 s stay below one fixed step, so no FixedUpdate entry appears in either
    // expected journal.
    scene.Tick(0.005f);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    scene.Tick(0.005f);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

// What an Update does to a component later in the same pass is seen by the rest of that pass and by the next
// frame, as if the two had been called one at a time.
TEST(Scene, ChangesMadeDuringAPassReachTheComponentsLaterInIt) {
    struct Meddler : engine::Component {
        std::function<void(Recorder&)> meddle;
        Recorder* later = nullptr;
        void Update() override {
            // The exchange empties meddle before the call, so the change is made in the first
            // frame only and the second frame shows its lasting effect.
            if (meddle) std::exchange(meddle, {})(*later);
        }
    };
    struct Case {
        const char* what;
        bool laterStartsDisabled;
        std::function<void(Recorder&)> meddle;
        Journal expected; // of the two frames after the meddling one's Update
    };
    Journal journal;
    // Each expected journal covers both frames. FixedUpdate comes before the meddling Update, so a
    // component that is disabled, hidden or destroyed there still logs it once, then nothing but
    // its closing callbacks. The one enabled there gets OnEnable at once but waits for the second
    // frame for Start and its phases. The added sibling is likewise awoken and enabled at once,
    // sits out the rest of the first frame, and starts ahead of the second frame's FixedUpdate.
    const Case cases[] = {
        {"disabled", false, [](Recorder& later) { later.SetEnabled(false); },
         {"later.FixedUpdate", "later.OnDisable"}},
        {"its object hidden", false, [](Recorder& later) { later.gameObject().SetActive(false); },
         {"later.FixedUpdate", "later.OnDisable"}},
        {"destroyed", false, [&](Recorder& later) { later.scene().Destroy(later.gameObject()); },
         {"later.FixedUpdate", "later.OnDisable", "later.OnDestroy"}},
        {"enabled", true, [](Recorder& later) { later.SetEnabled(true); },
         {"later.OnEnable", "later.Start", "later.FixedUpdate", "later.Update", "later.LateUpdate"}},
        {"given a sibling", false, [&](Recorder& later) { later.gameObject().AddComponent<Recorder>(journal, "added"); },
         {"later.FixedUpdate", "added.Awake", "added.OnEnable", "later.Update", "later.LateUpdate", "added.Start",
          "later.FixedUpdate", "added.FixedUpdate", "later.Update", "added.Update", "later.LateUpdate",
          "added.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal is shared by the cases, since one of their lambdas captures it, so entries
        // from the previous case have to go.
        journal.clear();
        engine::Scene scene;
        // Creation order matters: the meddler's object is made first, so its Update runs before
        // that of the component it changes.
        auto& meddler = scene.CreateGameObject("first").AddComponent<Meddler>();
        auto& later = scene.CreateGameObject("later").AddComponent<Recorder>(journal);
        meddler.later = &later;
        later.SetEnabled(!c.laterStartsDisabled);
        scene.Start();
        journal.clear();
        // Assigning copies the function, so the Meddler's exchange empties its own copy and leaves
        // the case table as it was.
        meddler.meddle = c.meddle;
        scene.Tick(0.02f);
        scene.Tick(0.02f);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(Scene, SetActiveCascadesToChildrenAndSkipsInactiveObjects) {
    Journal journal;
    engine::Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    auto& child = scene.CreateGameObject("child", &parent.transform());
    parent.AddComponent<Recorder>(journal);
    child.AddComponent<Recorder>(journal);
    scene.Start();
    journal.clear();

    parent.SetActive(false);
    // The child gets its own OnDisable although only the parent was switched off, and the parent's
    // comes first.
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable"}));
    // ActiveSelf is the child's own flag, which the parent does not touch; ActiveInHierarchy also
    // takes the parent into account. That is how the child comes back by itself when the parent is
    // shown again.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    journal.clear();
    scene.Tick(0.02f);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    // Showing the objects again brings OnEnable alone; Awake and Start are not repeated.
    EXPECT_EQ(journal, (Journal{"parent.OnEnable", "child.OnEnable"}));
}

TEST(Scene, ObjectCreatedInactiveIsSetUpOnlyWhenActivated) {
    Journal journal;
    engine::Scene scene;
    auto& object = scene.CreateGameObject("sleeper");
    // The object is hidden before the component is added; in the other order the component would
    // be added to an active object.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal);
    scene.Start();
    scene.Tick(0.02f);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    scene.Tick(0.02f);
    // The count of one covers both failures: set-up that never happens and set-up that happens
    // twice.
    EXPECT_EQ(Only(journal, "Awake").size(), 1u);
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
}

// Disabling a component differs from hiding its object: Awake still runs, and only OnEnable, Start
// and the frame phases wait.
TEST(Scene, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    Journal journal;
    engine::Scene scene;
    auto& recorder = scene.CreateGameObject("a").AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    recorder.SetEnabled(true);
    scene.Tick(0.02f);
    // The journal was not cleared, so the single Awake at its head shows that enabling does not
    // awaken the component again.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Scene, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
    Journal journal;
    struct Destroyer : engine::Component {
        engine::GameObject* target = nullptr;
        void Update() override {
            if (target) scene().Destroy(*target);
            // The pointer is dropped once used, since the object it names is freed at the end of
            // the frame.
            target = nullptr;
        }
    };
    engine::Scene scene;
    auto& destroyer = scene.CreateGameObject("destroyer").AddComponent<Destroyer>();
    auto& victim = scene.CreateGameObject("victim");
    victim.AddComponent<Recorder>(journal);
    scene.CreateGameObject("child", &victim.transform()).AddComponent<Recorder>(journal);
    scene.Start();
    // A Ref tests false once its object is gone, which a plain pointer or reference cannot tell.
    // The draw callback uses it to see whether the victim still exists at that point.
    const engine::Ref<engine::GameObject> ref(&victim);
    journal.clear();
    destroyer.target = &victim;
    scene.onDraw = [&] { journal.push_back(ref ? "draw (victim alive)" : "draw (victim gone)"); };
    scene.Tick(0.01f);
    // Neither victim nor child logs an Update or LateUpdate: they leave the phases as soon as
    // Destroy is called, yet stay alive through the draw. The removal then disables both before
    // destroying either, parent first.
    EXPECT_EQ(journal, (Journal{"draw (victim alive)", "victim.OnDisable", "child.OnDisable", "victim.OnDestroy",
                                "child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    // Only the destroyer is left; the child went with its parent.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

// A removal that destroys more objects (an owner taking its parts with it) must give them their
// own OnDisable and OnDestroy before they are freed.
TEST(Scene, ObjectsDestroyedDuringRemovalGetTheirCallbacksToo) {
    Journal journal;
    struct Owner : engine::Component {
        engine::GameObject* part = nullptr;
        void OnDestroy() override { scene().Destroy(*part); }
    };
    engine::Scene scene;
    engine::GameObject& owner = scene.CreateGameObject("owner");
    // The part is not a child of the owner, so only the owner's OnDestroy can take it away.
    engine::GameObject& part = scene.CreateGameObject("part");
    part.AddComponent<Recorder>(journal);
    owner.AddComponent<Owner>().part = &part;
    scene.Start();
    journal.clear();
    scene.Destroy(owner);
    // One Tick has to finish both removals, the owner's and the one asked for while that was under
    // way. The part still runs its phases in this frame, hence the filtered comparisons below.
    scene.Tick(0.01f);
    EXPECT_EQ(Only(journal, "OnDisable"), (Journal{"part.OnDisable"}));
    EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"part.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Systems are added on first use, which may be inside another system's hook.
TEST(Scene, SystemAddedDuringASystemHookJoinsThatPass) {
    struct Late : engine::SceneSystem {
        using SceneSystem::SceneSystem;
        int updates = 0;
        void AfterUpdate(float) override { ++updates; }
    };
    struct Early : engine::SceneSystem {
        using SceneSystem::SceneSystem;
        void AfterUpdate(float) override {
            // Repeated calls must find the same system; only the first one adds it, while the
            // scene is going through its systems for this hook.
            for (int i = 0; i < 3; ++i) scene().GetOrAddSystem<Late>();
        }
    };
    engine::Scene scene;
    scene.AddSystem<Early>();
    scene.Start();
    scene.Tick(0.01f);
    scene.Tick(0.01f);
    // One update for each frame. Had the new system waited for the next pass, the count would be
    // 1.
    EXPECT_EQ(scene.GetSystem<Late>()->updates, 2);
}

TEST(Scene, TemplateComponentsAreSetUpAfterTheBuildWiresThem) {
    struct Needy : engine::Component {
        engine::GameObject* wired = nullptr;
        bool sawWiring = false;
        void Awake() override { sawWiring = wired != nullptr; }
    };
    engine::Scene scene;
    // The scene is already running, where an added component is otherwise awoken at once, before
    // the builder could wire it.
    scene.Start();
    const engine::ObjectTemplate makeNeedy = [](engine::Scene& s) -> engine::GameObject& {
        auto& root = s.CreateGameObject("needy");
        auto& needy = root.AddComponent<Needy>();
        // The wiring comes after AddComponent, so Awake can see it only if Instantiate holds
        // set-up back until the builder returns.
        needy.wired = &s.CreateGameObject("part", &root.transform());
        return root;
    };
    auto& first = scene.Instantiate(makeNeedy);
    auto& second = scene.Instantiate(makeNeedy);
    EXPECT_TRUE(first.GetComponent<Needy>()->sawWiring);
    // Each run of the template makes new objects with ids of their own, and a root does not share
    // its id with its part.
    EXPECT_NE(first.InstanceId(), second.InstanceId());
    EXPECT_NE(first.InstanceId(), first.transform().GetChild(0).gameObject().InstanceId());
}

TEST(Scene, ThrowingPhaseIsLoggedAndPlayGoesOn) {
    struct Thrower : engine::Component {
        int updates = 0;
        void Update() override {
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    struct OddThrower : engine::Component {
        // An int is not a std::exception and has no what() text, so it takes the other log
        // message.
        void Update() override { throw 42; }
    };
    testsupport::CapturedLog log;
    Journal journal;
    engine::Scene scene;
    auto& thrower = scene.CreateGameObject("t").AddComponent<Thrower>();
    // A recorder follows each thrower, so a pass cut short by either kind of exception would lose
    // an entry.
    scene.CreateGameObject("between").AddComponent<Recorder>(journal);
    scene.CreateGameObject("odd").AddComponent<OddThrower>();
    scene.CreateGameObject("last").AddComponent<Recorder>(journal);
    scene.Tick(0.01f);
    scene.Tick(0.01f);
    // A component that threw is not switched off; it is called again in the next frame.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(log.Count(engine::LogType::Exception, "Update of 't' threw: boom"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Exception, "Update of 'odd' threw an unknown exception"), 2);
    EXPECT_EQ(Only(journal, "Update"), (Journal{"between.Update", "last.Update", "between.Update", "last.Update"}))
        << "the components after one that throws still run, in order";
}

// A frame calls each system hook only on the systems that override it, in the order the systems were added;
// an override inherited or declared private still counts.
TEST(Scene, SystemHooksReachEverySystemThatOverridesThem) {
    struct Stepper : engine::SceneSystem {
        Stepper(engine::Scene& scene, Journal& journal) : SceneSystem(scene), journal(journal) {}
        void FixedStep(float) override { journal.push_back("stepper.FixedStep"); }
        void AfterUpdate(float) override { journal.push_back("stepper.AfterUpdate"); }
        Journal& journal;
    };
    // Overrides one hook and inherits the other two, so it logs "stepper." entries as well as its
    // own.
    struct LateStepper : Stepper {
        using Stepper::Stepper;
        void AfterLateUpdate(float) override { journal.push_back("late.AfterLateUpdate"); }
    };
    struct Secretive : engine::SceneSystem {
        Secretive(engine::Scene& scene, Journal& journal) : SceneSystem(scene), journal(journal) {}
        Journal& journal;

    private:
        // Access is checked against the type a call is made through, so a private override is
        // still reached by a virtual call through the base class.
        void BeginFrame(float) override { journal.push_back("secretive.BeginFrame"); }
        void AfterLateUpdate(float) override { journal.push_back("secretive.AfterLateUpdate"); }
    };
    struct Idle : engine::SceneSystem {
        using SceneSystem::SceneSystem;
    };
    Journal journal;
    engine::Scene scene;
    // Idle overrides no hook and comes first, so it must neither log nor disturb the order of
    // those after it.
    scene.AddSystem<Idle>();
    scene.AddSystem<LateStepper>(journal);
    scene.AddSystem<Secretive>(journal);
    scene.AddSystem<Stepper>(journal);
    scene.Start();
    scene.Tick(0.02f);
    // The doubled stepper entries come from two systems: LateStepper, added earlier, then the
    // plain Stepper. In AfterLateUpdate the LateStepper again precedes Secretive, by order of
    // adding.
    EXPECT_EQ(journal, (Journal{"secretive.BeginFrame", "stepper.FixedStep", "stepper.FixedStep",
                                "stepper.AfterUpdate", "stepper.AfterUpdate", "late.AfterLateUpdate",
                                "secretive.AfterLateUpdate"}));
}

TEST(Scene, QuitDisablesThenDestroysEverything) {
    Journal journal;
    {
        // The inner block ends the scene's life before the last check, so anything its destructor
        // logged would be counted there.
        engine::Scene scene;
        scene.CreateGameObject("a").AddComponent<Recorder>(journal);
        scene.CreateGameObject("b").AddComponent<Recorder>(journal);
        scene.Start();
        journal.clear();
        scene.Quit();
        // Quit works in two passes, so no OnDestroy runs while another component is still enabled.
        EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    }
    EXPECT_EQ(journal.size(), 4u) << "the destructor does not tear down twice";
}

} // namespace
