/*
 * Runs small scenes of box walls and moving bodies for a counted number of 0.02 s steps and
 * compares where each body ends up with a position worked out by hand. Helpers build a blocking
 * wall or a ball, and a component rewrites the wanted velocity in FixedUpdate, so a push persists
 * although contact takes the blocked part of the velocity away. The scene is filled before Start;
 * the tests about change then alter a wall between two runs of steps. Resting places follow from
 * the wall's face minus the body's reach, for example 5 - 0.5 - 0.5 = 4.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using engine::Vector3;

// The tests count on one Tick(Step) running exactly one physics step, so this has to match the
// scene's fixed step; distances then come out as velocity x 0.02 x steps.
constexpr float Step = 0.02f;

/// Writes a fixed velocity into the body every physics step, as game code steering a body does.
struct Pusher : engine::Component {
    Vector3 target{0.0f};
    // Bodies are moved after FixedUpdate within a step, so the velocity a test reads after a Tick
    // is what the collision left of this target, not the target itself.
    void FixedUpdate() override { GetComponent<Rigidbody>()->velocity = target; }
};

// The size is the full edge length: a wall at x = 5 with size.x = 1 has its near face at x = 4.5.
// No Rigidbody is added, and the wall blocks because of that; given a body of its own it would let
// other bodies through. The scene owns the object, so the reference must not outlive it.
GameObject& Wall(Scene& scene, const std::string& name, Vector3 position, Vector3 size, float yawDegrees = 0.0f) {
    GameObject& wall = scene.CreateGameObject(name);
    wall.transform().SetPosition(position);
    wall.transform().SetEulerAngles({0, yawDegrees, 0});
    wall.AddComponent<engine::BoxCollider>().size = size;
    return wall;
}

// Body and sphere sit on the same object, so the position is the sphere's centre and the ball
// stops one radius short of a face.
GameObject& Ball(Scene& scene, Vector3 position, float radius) {
    GameObject& ball = scene.CreateGameObject("ball");
    ball.transform().SetPosition(position);
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return ball;
}

// Fifty steps make one second of scene time, in which an unhindered body at 10 units a second
// covers 10 units.
void Steps(Scene& scene, int steps) {
    for (int i = 0; i < steps; ++i)
        scene.Tick(Step);
}

// The ticks add up to 0.5 + 0.5 + 4 = 5 steps, or 0.1 s, so x = 3 x 0.1 = 0.3 and z = -1 x 0.1 =
// -0.1. The first half step has to be carried over to the second tick, or the total would fall
// short.
TEST(Rigidbody, MovesByVelocityInFixedStep) {
    Scene scene;
    GameObject& body = scene.CreateGameObject("body");
    body.AddComponent<Rigidbody>().velocity = {3, 0, -1};
    GameObject& child = scene.CreateGameObject("claw", &body.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    child.AddComponent<engine::SphereCollider>();
    scene.Start();
    scene.Tick(Step * 0.5f);
    EXPECT_EQ(body.transform().Position(), Vector3(0.0f)) << "no physics step in half a step";
    scene.Tick(Step * 0.5f);
    // A single long frame must catch up by running four physics steps.
    scene.Tick(Step * 4.0f);
    const Vector3 moved = body.transform().Position();
    EXPECT_NEAR(moved.x, 0.3f, 1e-5f);
    EXPECT_NEAR(moved.z, -0.1f, 1e-5f);
    EXPECT_NEAR(child.transform().Position().y, 1.0f, 1e-6f) << "children ride along";
}

TEST(Rigidbody, BlockedByWallAndSlidesAlongIt) {
    // Each body heads into the wall at x = 4.5 while moving along it; it stops at the wall and keeps sliding.
    struct Case {
        const char* name;
        std::function<void(GameObject& body)> shape;
        float halfWidth; // how far the body reaches towards the wall from its position
    };
    const Case cases[] = {
        {"sphere", [](GameObject& b) { b.AddComponent<engine::SphereCollider>().SetRadius(0.5f); }, 0.5f},
        {"upright capsule",
         [](GameObject& b) {
             // An upright capsule reaches sideways by its radius alone, so its height plays no
             // part in where it stops: 4.5 - 0.4 = 4.1.
             auto& c = b.AddComponent<engine::CapsuleCollider>();
             c.radius = 0.4f;
             c.height = 2.0f;
         },
         0.4f},
        {"box",
         [](GameObject& b) {
             b.AddComponent<engine::BoxCollider>().size = {1.2f, 1, 1};
         },
         0.6f},
        {"collider on a child of the body",
         [](GameObject& b) {
             // The collider counts for the body above it in the hierarchy. Its centre is 0.25
             // ahead of the body and its radius 0.5, so the body itself stops 0.75 before the
             // face, at x = 3.75.
             GameObject& hull = b.scene().CreateGameObject("hull", &b.transform());
             hull.transform().SetLocalPosition({0.25f, 0, 0});
             hull.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
         },
         0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // The wall spans z from -50 to 50, so five units of sliding never bring the body near an
        // end.
        Wall(scene, "wall", {5, 0, 0}, {1, 10, 100});
        GameObject& body = scene.CreateGameObject("body");
        body.AddComponent<Rigidbody>();
        body.AddComponent<Pusher>().target = {10, 0, 5};
        c.shape(body);
        scene.Start();
        // One second of pushing would carry a free body to x = 10, well past the wall, while z
        // gets its full 5 x 1 = 5.
        Steps(scene, 50);
        const Vector3 position = body.transform().Position();
        EXPECT_NEAR(position.x, 4.5f - c.halfWidth, 1e-3f) << "pressed against the wall, not into it";
        EXPECT_NEAR(position.z, 5.0f, 1e-3f) << "the move along the wall is kept whole";
        EXPECT_NEAR(body.GetComponent<Rigidbody>()->velocity.x, 0.0f, 1e-4f) << "the push into the wall is gone";
        EXPECT_NEAR(body.GetComponent<Rigidbody>()->velocity.z, 5.0f, 1e-4f);
    }
}

TEST(Rigidbody, SlidesAlongATurnedWall) {
    // A wall turned 45 degrees: a body driven straight along +x ends up moving along the wall's face.
    Scene scene;
    Wall(scene, "wall", {6, 0, 0}, {1, 10, 40}, 45.0f);
    GameObject& ball = Ball(scene, {0, 0, 0}, 0.5f);
    ball.AddComponent<Pusher>().target = {5, 0, 0};
    scene.Start();
    // The ball touches the face at about x = 6 - 1.41 = 4.59, after some 0.92 s. Removing the part
    // of the velocity that points into the face leaves 2.5 units a second along z, so the
    // remaining 1.08 s carry it to about z = 2.7.
    Steps(scene, 100);
    const Vector3 normal = glm::normalize(Vector3(-1, 0, 1)); // the face towards the body
    const Vector3 position = ball.transform().Position();
    // The distance from the wall's centre along the normal is half the wall's thickness plus the
    // ball's radius.
    EXPECT_NEAR(glm::dot(position - Vector3(6, 0, 0), normal), 0.5f + 0.5f, 2e-3f) << "resting on the face";
    EXPECT_GT(position.z, 2.0f) << "slid sideways along the face";
}

/// A ball pushed along x into a wall at x = 5 until it rests against it.
struct BallAgainstWall {
    // The members below are initialised before this body runs, so wall and ball already stand in
    // the scene when Start is called.
    BallAgainstWall() {
        ball.AddComponent<Pusher>().target = {10, 0, 0};
        scene.Start();
        Steps(scene, 50);
    }
    float BallX() const { return ball.transform().Position().x; }

    // Must stay declared before wall and ball, whose initialisers create their objects in it.
    Scene scene;
    GameObject& wall = Wall(scene, "wall", {5, 0, 0}, {1, 10, 10});
    GameObject& ball = Ball(scene, {0, 0, 0}, 0.5f);
};

TEST(Rigidbody, ReleasedWhenTheWallIsDeactivated) {
    BallAgainstWall world;
    ASSERT_NEAR(world.BallX(), 4.0f, 1e-3f);
    world.wall.SetActive(false);
    world.scene.Tick(Step);
    // One step at 10 units a second adds 0.2 to the resting place at 4.0. A contact kept from the
    // step before would hold the ball at 4.0.
    EXPECT_NEAR(world.BallX(), 4.2f, 1e-3f) << "the very next step moves on";
    Steps(world.scene, 20);
    EXPECT_GT(world.BallX(), 6.0f);
}

TEST(Rigidbody, BlockedWhereAWallWasMovedTo) {
    BallAgainstWall world;
    ASSERT_NEAR(world.BallX(), 4.0f, 1e-3f);
    // The new near face is at 7.5, so the ball stops at 7.0; without a wall it would run on to 14.
    world.wall.transform().SetPosition({8, 0, 0});
    Steps(world.scene, 50);
    EXPECT_NEAR(world.BallX(), 7.0f, 1e-3f) << "the wall blocks where it stands now";
}

TEST(Rigidbody, FastBodyDoesNotPassThroughAThinWall) {
    // 300 units a second is 6 units a step against a wall a tenth of a unit thick.
    Scene scene;
    Wall(scene, "wall", {20, 0, 0}, {0.1f, 10, 10});
    GameObject& ball = Ball(scene, {0, 0, 0}, 0.5f);
    ball.AddComponent<Pusher>().target = {300, 0, 0};
    scene.Start();
    // Three steps bring the ball to x = 18. The fourth would land it at 24, beyond the wall's far
    // face at 20.05, without overlapping the wall at either end, so the whole path of a step has
    // to be tested.
    Steps(scene, 10);
    EXPECT_NEAR(ball.transform().Position().x, 19.95f - 0.5f, 1e-3f);
}

TEST(Rigidbody, StaysInsideAClosedWorldEdge) {
    // Four walls around a 20 x 20 sea; a body driven in changing directions never leaves, corners included.
    Scene scene(42);
    // Inner faces lie at 10.5 - 0.5 = 10, which leaves the centre of a ball of radius 0.5 a range
    // of 9.5 each way. The walls are 22 long so that they overlap at the corners and leave no gap.
    Wall(scene, "north", {0, 0, 10.5f}, {22, 4, 1});
    Wall(scene, "south", {0, 0, -10.5f}, {22, 4, 1});
    Wall(scene, "east", {10.5f, 0, 0}, {1, 4, 22});
    Wall(scene, "west", {-10.5f, 0, 0}, {1, 4, 22});
    GameObject& ball = Ball(scene, {0, 0, 0}, 0.5f);
    struct Driver : engine::Component {
        void FixedUpdate() override {
            // A new direction comes once in 25 steps. In between the velocity is left alone, so
            // the ball keeps whatever a wall has not taken and slides on, at up to 1.2 units a
            // step on each axis.
            if (time().fixedStepCount % 25 == 1) {
                GetComponent<Rigidbody>()->velocity = {random().Range(-60.0f, 60.0f), 0, random().Range(-60.0f, 60.0f)};
            }
        }
    };
    ball.AddComponent<Driver>();
    scene.Start();
    float reached = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        scene.Tick(Step);
        const Vector3 p = ball.transform().Position();
        ASSERT_LE(std::abs(p.x), 9.5f + 1e-3f) << "step " << i;
        ASSERT_LE(std::abs(p.z), 9.5f + 1e-3f) << "step " << i;
        reached = std::max({reached, std::abs(p.x), std::abs(p.z)});
    }
    // Without this the test would also pass for a ball that hardly moved.
    EXPECT_GT(reached, 9.4f) << "the walls were actually hit";
}

TEST(Rigidbody, PassesWhatDoesNotBlock) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject& wall, GameObject& ball)> arrange;
    };
    const Case cases[] = {
        {"trigger wall",
         [](Scene&, GameObject& w, GameObject&) { w.GetComponent<engine::Collider>()->SetTrigger(true); }},
        {"trigger body",
         [](Scene&, GameObject&, GameObject& b) { b.GetComponent<engine::Collider>()->SetTrigger(true); }},
        {"disabled wall collider",
         [](Scene&, GameObject& w, GameObject&) { w.GetComponent<engine::Collider>()->SetEnabled(false); }},
        {"wall with a body of its own", [](Scene&, GameObject& w, GameObject&) { w.AddComponent<Rigidbody>(); }},
        {"ignored layers",
         [](Scene& s, GameObject& w, GameObject& b) {
             // The ignored pair is named by layer number, so both objects must be on exactly these
             // two layers for the rule to apply.
             w.layer = 4;
             b.layer = 9;
             engine::PhysicsWorld::Of(s).IgnoreLayerCollision(4, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& wall = Wall(scene, "wall", {5, 0, 0}, {1, 10, 10});
        GameObject& ball = Ball(scene, {0, 0, 0}, 0.5f);
        ball.AddComponent<Pusher>().target = {10, 0, 0};
        // The arrangement is made before Start, so it holds from the first step; the ball then
        // covers 10 x 2 s = 20 units as if no wall were there.
        c.arrange(scene, wall, ball);
        scene.Start();
        Steps(scene, 100);
        EXPECT_NEAR(ball.transform().Position().x, 20.0f, 1e-3f);
    }
}

TEST(Rigidbody, WallsChangedWhileABodyMovesAreMetFromTheNextStep) {
    // A ball pushed along x at 10 units a second; halfway through, something about a wall changes. A blocking
    // wall holds it one unit short of its centre (half the wall and the ball's radius).
    struct Case {
        const char* name;
        float wallX;
        bool wallTrigger;
        std::function<void(Scene&, GameObject& wall)> change; // after 50 of the 150 steps
        float endX;
    };
    // After 50 steps the ball is at 4 if a wall at 5 held it, or at 10 if nothing did. The other
    // 100 steps are worth 20 units, so a freed ball ends at 4 + 20 = 24, and one that meets a
    // solid wall at 15 stops at 14. The wall at 40 is out of reach throughout.
    const Case cases[] = {
        {"a blocking wall made a trigger", 5, false,
         [](Scene&, GameObject& w) { w.GetComponent<engine::Collider>()->SetTrigger(true); }, 24},
        {"a trigger wall made solid ahead", 15, true,
         [](Scene&, GameObject& w) { w.GetComponent<engine::Collider>()->SetTrigger(false); }, 14},
        {"a blocking wall told it is solid again", 5, false,
         [](Scene&, GameObject& w) { w.GetComponent<engine::Collider>()->SetTrigger(false); }, 4},
        {"a wall made ahead", 40, false, [](Scene& s, GameObject&) { Wall(s, "new", {15, 0, 0}, {1, 10, 10}); }, 14},
        {"a blocking wall destroyed", 5, false, [](Scene& s, GameObject& w) { s.Destroy(w); }, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& wall = Wall(scene, "wall", {c.wallX, 0, 0}, {1, 10, 10});
        wall.GetComponent<engine::Collider>()->SetTrigger(c.wallTrigger);
        GameObject& ball = Ball(scene, {0, 0, 0}, 0.5f);
        ball.AddComponent<Pusher>().target = {10, 0, 0};
        scene.Start();
        Steps(scene, 50);
        c.change(scene, wall);
        Steps(scene, 100);
        EXPECT_NEAR(ball.transform().Position().x, c.endX, 1e-3f);
    }
}

TEST(Rigidbody, NonFiniteVelocityIsDroppedWithAWarning) {
    // Declared before the scene, so it is listening before the scene exists and is destroyed after
    // it.
    testsupport::CapturedLog log;
    Scene scene;
    GameObject& ball = Ball(scene, {1, 2, 3}, 0.5f);
    // One bad component is enough to drop the whole velocity: the body stays where it was, and all
    // three components are zero afterwards.
    ball.GetComponent<Rigidbody>()->velocity = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    scene.Start();
    scene.Tick(Step);
    EXPECT_EQ(ball.transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->velocity, Vector3(0.0f));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "ball"), 1);
}

} // namespace
