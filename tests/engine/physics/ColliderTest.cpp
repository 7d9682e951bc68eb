/*
 * Checks what colliders derive from their surroundings: world size from the scales above them, a
 * kept shape that must follow later changes, the rigidbody they belong to, and their ids. Expected
 * sizes are worked out by hand or by a freshly made shape. Only the id test starts its scene, so
 * the bounds and rigidbody answers have to be right without set-up.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;

// Checks each axis on its own, so a failure names both the corner and the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ".y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ".z";
}

TEST(Collider, WorldSizeFollowsTheLossyScale) {
    struct Case {
        const char* name;
        Vector3 parentScale;
        Vector3 scale;
        Vector3 eulerDegrees;
        // Adds and sets up one kind of collider and returns it as the base type, so all kinds fit
        // one table. The lambdas need their written return type, because a deduced one would drop
        // the reference.
        std::function<engine::Collider&(GameObject&)> add;
        Bounds expected; // relative to the object's world position
        // Zero for boxes, which skips the radius check.
        float radius;    // world radius of a sphere or capsule
    };
    const Case cases[] = {
        {"sphere takes the largest axis",
         Vector3(1),
         {1, 3, 2},
         {0, 0, 0},
         [](GameObject& o) -> engine::Collider& {
             // The largest scale, 3, gives the radius 0.5 * 3 = 1.5. The centre follows its own
             // axis, 1 * 3 = 3, so y runs from 1.5 to 4.5.
             auto& c = o.AddComponent<engine::SphereCollider>();
             c.SetRadius(0.5f);
             c.SetCenter({0, 1, 0});
             return c;
         },
         {{-1.5f, 1.5f, -1.5f}, {1.5f, 4.5f, 1.5f}},
         1.5f},
        {"catching capsule: 0.014 at scale 10 x 100",
         Vector3(10),
         Vector3(100),
         {0, 0, 0},
         [](GameObject& o) -> engine::Collider& {
             // Parent and own scale multiply to 1000, so the radius is 14 and the height 100,
             // reaching 50 each way.
             auto& c = o.AddComponent<engine::CapsuleCollider>();
             c.radius = 0.014f;
             c.height = 0.1f;
             return c;
         },
         {{-14, -50, -14}, {14, 50, 14}},
         14.0f},
        {"capsule along x: radius from y and z, height from x",
         Vector3(1),
         {4, 1, 2},
         {0, 0, 0},
         [](GameObject& o) -> engine::Collider& {
             // Size is left at the defaults. The radius takes the larger of the y and z scales, 2,
             // and ignores the 4 on x, which stretches only the height.
             auto& c = o.AddComponent<engine::CapsuleCollider>();
             c.direction = 0;
             return c;
         },
         {{-4, -1, -1}, {4, 1, 1}},
         1.0f},
        {"short capsule is a sphere",
         Vector3(1),
         Vector3(2),
         {0, 0, 0},
         [](GameObject& o) -> engine::Collider& {
             // Scaled by 2, the height is 1 but the diameter 4. The height cannot be less than the
             // diameter, so the bounds are those of a sphere of radius 2.
             auto& c = o.AddComponent<engine::CapsuleCollider>();
             c.radius = 1.0f;
             c.height = 0.5f;
             return c;
         },
         {{-2, -2, -2}, {2, 2, 2}},
         2.0f},
        {"capsule along z turned to x",
         Vector3(1),
         Vector3(1),
         {0, 90, 0},
         [](GameObject& o) -> engine::Collider& {
             // Direction 2 is the z axis; a quarter turn about y lays it along x, where half the
             // height of 6 gives 3.
             auto& c = o.AddComponent<engine::CapsuleCollider>();
             c.direction = 2;
             c.height = 6.0f;
             return c;
         },
         {{-3, -0.5f, -0.5f}, {3, 0.5f, 0.5f}},
         0.5f},
        {"box scaled per axis, negative scale mirrored",
         Vector3(1),
         {1, -0.5f, 2},
         {0, 0, 0},
         [](GameObject& o) -> engine::Collider& {
             // On y, 4 * -0.5 is -2, and its size without the sign gives -1 to 1, so min stays
             // below max.
             auto& c = o.AddComponent<engine::BoxCollider>();
             c.size = {2, 4, 6};
             return c;
         },
         {{-1, -1, -6}, {1, 1, 6}},
         0.0f},
        {"box turned 45 degrees",
         Vector3(1),
         Vector3(1),
         {0, 45, 0},
         [](GameObject& o) -> engine::Collider& {
             // Seen from above, a square of half side 1 turned by 45 degrees reaches its half
             // diagonal, the square root of 2, on x and z.
             auto& c = o.AddComponent<engine::BoxCollider>();
             c.size = {2, 2, 2};
             return c;
         },
         {{-1.41421f, -1, -1.41421f}, {1.41421f, 1, 1.41421f}},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& parent = scene.CreateGameObject("parent");
        parent.transform().SetLocalScale(c.parentScale);
        // Away from the origin, so bounds that left out the world position would fail.
        parent.transform().SetPosition({10, 20, 30});
        GameObject& object = scene.CreateGameObject("object", &parent.transform());
        object.transform().SetLocalScale(c.scale);
        object.transform().SetLocalEulerAngles(c.eulerDegrees);
        engine::Collider& collider = c.add(object);
        // Taken from the transform, since the parent's scale and position both affect it;
        // subtracting it makes the bounds comparable with the table.
        const Vector3 origin = object.transform().Position();
        const Bounds bounds = collider.WorldBounds();
        ExpectNear(bounds.min - origin, c.expected.min, 1e-3f, "min");
        ExpectNear(bounds.max - origin, c.expected.max, 1e-3f, "max");
        if (c.radius > 0.0f) {
            EXPECT_NEAR(collider.ComputeWorldShape().radius, c.radius, 1e-4f);
        }
    }
}

TEST(Collider, AKeptWallShapeFollowsEveryChangeOfItsTransformAndSize) {
    // A box centred on its object keeps its shape, bounds and finiteness between asks: after each change both
    // answers must be those of a shape made afresh.
    Scene scene;
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& wall = scene.CreateGameObject("wall", &parent.transform());
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = {4, 1, 2};
    // The changes add up: each acts on the wall as the previous ones left it, so their order
    // matters. The step with NaN is followed by a move back, which shows that a kept "not finite"
    // answer is dropped again.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as made", [] {}},
        {"parent moved", [&] { parent.transform().SetPosition({3, -2, 7}); }},
        {"turned", [&] { wall.transform().SetLocalEulerAngles({0, 30, 10}); }},
        {"parent scaled", [&] { parent.transform().SetLocalScale({2, 1, -3}); }},
        {"resized", [&] { box.size = {1, 5, 1}; }},
        {"moved beyond numbers", [&] { wall.transform().SetLocalPosition({std::nanf(""), 0, 0}); }},
        {"moved back", [&] { wall.transform().SetLocalPosition({1, 0, 0}); }},
    };
    engine::WorldShape shape;
    Bounds bounds;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        const engine::Transform& t = wall.transform();
        // Built from the current transform and size with nothing kept. The absolute value is
        // needed once the parent's scale turns negative, as half extents must not be.
        const engine::WorldShape fresh =
            engine::WorldShape::Box(t.Position(), t.Rotation(), glm::abs(box.size * t.LossyScale()) * 0.5f);
        Bounds alone;
        // Both calls report through their return value whether the shape is finite; when it is
        // not, the bounds are left unchecked.
        ASSERT_EQ(box.ComputeWorldBounds(alone), fresh.IsFinite());
        ASSERT_EQ(box.ComputeWorldShapeAndBounds(shape, bounds), fresh.IsFinite());
        if (!fresh.IsFinite()) continue;
        const Bounds expected = fresh.ComputeBounds();
        // Compared exactly and not within a tolerance, since a kept answer has to be the very one
        // a new calculation gives.
        EXPECT_TRUE(bounds.min == expected.min && bounds.max == expected.max);
        EXPECT_TRUE(alone.min == expected.min && alone.max == expected.max);
        EXPECT_TRUE(shape.center == fresh.center && shape.halfExtents == fresh.halfExtents);
    }
}

TEST(Collider, AttachedRigidbodyIsTheNearestOnTheParentChain) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    auto& rootBody = root.AddComponent<engine::Rigidbody>();
    GameObject& middle = scene.CreateGameObject("middle", &root.transform());
    GameObject& leaf = scene.CreateGameObject("leaf", &middle.transform());
    GameObject& loose = scene.CreateGameObject("loose");
    // The colliders are added before two of the bodies, so a body added later must change an
    // answer already given.
    auto& leafCollider = leaf.AddComponent<engine::SphereCollider>();
    auto& looseCollider = loose.AddComponent<engine::SphereCollider>();
    // The middle object has no body yet, so the search passes it and ends at the root.
    EXPECT_EQ(leafCollider.attachedRigidbody(), &rootBody);
    auto& middleBody = middle.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(leafCollider.attachedRigidbody(), &middleBody);
    auto& ownBody = leaf.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(leafCollider.attachedRigidbody(), &ownBody);
    EXPECT_EQ(looseCollider.attachedRigidbody(), nullptr);
}

TEST(Collider, IdsIncreaseInSetUpOrder) {
    Scene scene;
    auto& first = scene.CreateGameObject("a").AddComponent<engine::SphereCollider>();
    GameObject& hidden = scene.CreateGameObject("hidden");
    // Switched off before the collider is added, so that adding it does not set it up.
    hidden.SetActive(false);
    auto& late = hidden.AddComponent<engine::BoxCollider>();
    // Made after `late` but set up before it, which tells set-up order apart from order of
    // creation.
    auto& second = scene.CreateGameObject("b").AddComponent<engine::CapsuleCollider>();
    EXPECT_EQ(first.ColliderId(), 0u) << "no id before set-up";
    scene.Start();
    EXPECT_LT(first.ColliderId(), second.ColliderId());
    EXPECT_EQ(late.ColliderId(), 0u) << "an inactive object is not set up";
    hidden.SetActive(true);
    // Activation in a started scene sets the collider up at once, with no tick needed, and gives
    // it the highest id so far.
    EXPECT_GT(late.ColliderId(), second.ColliderId());
}

} // namespace
