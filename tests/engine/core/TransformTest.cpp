#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, EulerAnglesApplyRollThenPitchThenYaw) {
    // Pitch 90 (nose down towards -y... +x axis rotation) then yaw 90: forward ends up pointing down.
    const engine::Quaternion q = engine::QuaternionFromEuler({90, 90, 0});
    ExpectNear(q * engine::Vector3(0, 0, 1), {0, -1, 0});
    // Roll 90 then yaw 90: the right axis first turns up and stays up.
    const engine::Quaternion r = engine::QuaternionFromEuler({0, 90, 90});
    ExpectNear(r * engine::Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(r * engine::Vector3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const engine::Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {30, 270, 180}, {0, 359, 0}, {80, 10, 300}};
    for (const engine::Vector3& degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
        const engine::Quaternion q = engine::QuaternionFromEuler(degrees);
        const engine::Quaternion back = engine::QuaternionFromEuler(engine::EulerFromQuaternion(q));
        EXPECT_LT(engine::Angle(q, back), 0.01f);
        const engine::Vector3 euler = engine::EulerFromQuaternion(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f);
            EXPECT_LT(euler[i], 360.0f);
        }
    }
}

TEST(Transform, WorldValuesComeFromTheParentChain) {
    engine::Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    auto& child = scene.CreateGameObject("child", &parent.transform());
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.transform().Position(), {12, 0, 0});
    ExpectNear(child.transform().LossyScale(), {2, 2, 2});
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().Position()), {0, 0, 1});

    child.transform().SetPosition({10, 5, 0});
    ExpectNear(child.transform().LocalPosition(), {0, 2.5f, 0});
    const engine::Vector3 worldProbe = parent.transform().LocalToWorldMatrix() * engine::Vector4(0, 0, 1, 1);
    ExpectNear(worldProbe, {12, 0, 0});
}

// A transform without a turn or scale only moves points; every way of turning or scaling one, and of
// turning or scaling it back, must bring its points in line with its matrix again.
TEST(Transform, PointsFollowEveryWayOfTurningAndScaling) {
    engine::Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    auto& other = scene.CreateGameObject("other");
    auto& child = scene.CreateGameObject("child", &parent.transform());
    other.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalPosition({0.5f, 0, -1});
    engine::Transform& t = child.transform();
    const struct {
        const char* name;
        void (*change)(engine::Transform&, engine::Transform&);
    } changes[] = {
        {"turned locally", [](engine::Transform& c, engine::Transform&) { c.SetLocalRotation(engine::QuaternionFromEuler({0, 40, 0})); }},
        {"turned back", [](engine::Transform& c, engine::Transform&) { c.SetLocalRotation(engine::Quaternion(1, 0, 0, 0)); }},
        {"turned in the world", [](engine::Transform& c, engine::Transform&) { c.SetRotation(engine::QuaternionFromEuler({0, 0, 60})); }},
        {"turned back in the world", [](engine::Transform& c, engine::Transform&) { c.SetRotation(engine::Quaternion(1, 0, 0, 0)); }},
        {"turned by Euler angles", [](engine::Transform& c, engine::Transform&) { c.SetLocalEulerAngles({30, 0, 10}); }},
        {"turned back by Euler angles", [](engine::Transform& c, engine::Transform&) { c.SetLocalEulerAngles({0, 0, 0}); }},
        {"scaled", [](engine::Transform& c, engine::Transform&) { c.SetLocalScale({3, 1, 1}); }},
        {"unscaled", [](engine::Transform& c, engine::Transform&) { c.SetLocalScale({1, 1, 1}); }},
        {"moved under a scaled parent, keeping its size", [](engine::Transform& c, engine::Transform& o) { c.SetParent(&o); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change(t, other.transform());
        for (const engine::Vector3 point : {engine::Vector3(0), engine::Vector3(1, -2, 0.5f)}) {
            const engine::Vector3 byMatrix = t.LocalToWorldMatrix() * engine::Vector4(point, 1);
            ExpectNear(t.TransformPoint(point), byMatrix);
            ExpectNear(t.InverseTransformPoint(byMatrix), point);
        }
    }
}

// World values are kept once worked out. One chain takes a series of changes and is read before and after
// each (so it answers from what it kept where it may); a chain built anew with the same changes, read only
// at the end, must agree with it to the last bit, as a kept value must be the one the chain gives.
TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
    struct Chain {
        engine::Transform* root;
        engine::Transform* middle;
        engine::Transform* leaf;
        engine::Transform* elsewhere; // a root the middle may move under
    };
    const auto build = [](engine::Scene& scene) {
        Chain chain{&scene.CreateGameObject("root").transform(), nullptr, nullptr,
                    &scene.CreateGameObject("elsewhere").transform()};
        chain.middle = &scene.CreateGameObject("middle", chain.root).transform();
        chain.leaf = &scene.CreateGameObject("leaf", chain.middle).transform();
        chain.root->SetLocalPosition({3, 1, -2});
        chain.root->SetLocalEulerAngles({10, 30, 0});
        chain.middle->SetLocalPosition({0.5f, 2, 1});
        chain.middle->SetLocalScale({1.5f, 2, 0.5f});
        chain.leaf->SetLocalPosition({1, 0, 0.25f});
        chain.elsewhere->SetLocalEulerAngles({0, -45, 5});
        return chain;
    };
    const struct {
        const char* name;
        void (*change)(Chain&);
    } changes[] = {
        {"the root moves", [](Chain& c) { c.root->SetLocalPosition({-4, 0.5f, 7}); }},
        {"the root turns", [](Chain& c) { c.root->SetRotation(engine::QuaternionFromEuler({0, 75, 20})); }},
        {"the middle grows", [](Chain& c) { c.middle->SetLocalScale({3, 3, 3}); }},
        {"the middle moves and keeps its turn and scale", [](Chain& c) { c.middle->SetLocalPosition({2, -1, 0.5f}); }},
        {"the middle turns by Euler angles", [](Chain& c) { c.middle->SetLocalEulerAngles({45, 0, 0}); }},
        {"the leaf is placed in the world", [](Chain& c) { c.leaf->SetPosition({9, -1, 2}); }},
        {"the middle moves under another root", [](Chain& c) { c.middle->SetParent(c.elsewhere); }},
        {"the other root turns", [](Chain& c) { c.elsewhere->SetLocalRotation(engine::QuaternionFromEuler({5, 5, 5})); }},
        {"the middle moves as it is", [](Chain& c) { c.middle->SetParent(c.root, false); }},
        {"the root moves again", [](Chain& c) { c.root->SetPosition({1, 1, 1}); }},
        {"the middle leaves its parent", [](Chain& c) { c.middle->SetParent(nullptr); }},
    };
    engine::Scene scene;
    Chain read = build(scene);
    for (size_t done = 0; done < std::size(changes); ++done) {
        SCOPED_TRACE(changes[done].name);
        for (const engine::Transform* t : {read.root, read.middle, read.leaf, read.elsewhere}) {
            (void)t->Position();
            (void)t->Rotation();
            (void)t->LossyScale();
        }
        changes[done].change(read);
        Chain fresh = build(scene);
        for (size_t i = 0; i <= done; ++i)
            changes[i].change(fresh);
        const engine::Transform* pairs[][2] = {
            {read.root, fresh.root}, {read.middle, fresh.middle}, {read.leaf, fresh.leaf}};
        for (const auto& pair : pairs) {
            EXPECT_EQ(pair[0]->Position(), pair[1]->Position());
            EXPECT_EQ(pair[0]->Rotation(), pair[1]->Rotation());
            EXPECT_EQ(pair[0]->LossyScale(), pair[1]->LossyScale());
        }
    }
}

// At the root and under a group at the root that only places, a move keeps the new world position at once;
// the group's later moves must still reach it, though nothing read it in between.
TEST(Transform, AMemberPlacedAtOnceFollowsItsGroupsMoves) {
    engine::Scene scene;
    engine::Transform& group = scene.CreateGameObject("group").transform();
    engine::Transform& member = scene.CreateGameObject("member", &group).transform();
    group.SetLocalPosition({1, 2, 3});
    member.SetLocalPosition({0.5f, 0, -1});
    EXPECT_EQ(member.Position(), engine::Vector3(1.5f, 2, 2));
    group.SetLocalPosition({-4, 0, 1});
    member.SetLocalPosition({2, 1, 0});
    group.SetLocalPosition({10, 0, 0});
    EXPECT_EQ(group.Position(), engine::Vector3(10, 0, 0));
    EXPECT_EQ(member.Position(), engine::Vector3(12, 1, 0));
    // Once the group turns, its members' points are worked out through the turn.
    member.SetLocalPosition({0, 0, 1});
    group.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(member.Position(), {11, 0, 0});
}

// A move looks only at the children marked as keeping a world value. The child that read one must follow its
// parent's next move wherever it sits among ten siblings, and after a sibling before it leaves and it moves up.
TEST(Transform, AChildThatKeptItsPlaceFollowsItsParentWhereverItSits) {
    const struct {
        size_t read;    // the child whose world position is kept
        int leaving;    // a sibling that leaves after the read, or -1
    } cases[] = {{0, -1}, {6, -1}, {7, -1}, {9, -1}, {5, 2}, {7, 0}, {9, 8}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "child " << c.read << ", leaving " << c.leaving);
        engine::Scene scene;
        engine::Transform& parent = scene.CreateGameObject("parent").transform();
        engine::Transform& elsewhere = scene.CreateGameObject("elsewhere").transform();
        parent.SetLocalEulerAngles({0, 30, 0});
        std::vector<engine::Transform*> children;
        for (int i = 0; i < 10; ++i) {
            children.push_back(&scene.CreateGameObject("child", &parent).transform());
            children.back()->SetLocalPosition({static_cast<float>(i), 1, 0});
        }
        engine::Transform& reader = *children[c.read];
        (void)reader.Position();
        if (c.leaving >= 0) children[static_cast<size_t>(c.leaving)]->SetParent(&elsewhere);
        parent.SetLocalPosition({4, -2, 7});
        EXPECT_EQ(reader.Position(), reader.Parent()->TransformPoint(reader.LocalPosition()));
    }
}

// A move forgets only the positions kept below it. A child that kept its place, turn and size must still follow
// the turns and scalings of its parent after the parent moved, with nothing read in between (a fish's attack
// range as the fish swims and then grows), and a grandchild that kept its place must follow each move.
TEST(Transform, AMoveForgetsOnlyThePlacesKeptBelowIt) {
    engine::Scene scene;
    engine::Transform& parent = scene.CreateGameObject("parent").transform();
    engine::Transform& child = scene.CreateGameObject("child", &parent).transform();
    engine::Transform& grandchild = scene.CreateGameObject("grandchild", &child).transform();
    parent.SetLocalEulerAngles({0, 30, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({10, 0, 0});
    grandchild.SetLocalPosition({0, 1, 0});

    const auto readChild = [&] {
        (void)child.Position();
        (void)child.Rotation();
        (void)child.LossyScale();
    };
    readChild();
    parent.SetLocalPosition({4, -2, 7});
    parent.SetLocalEulerAngles({0, -60, 20});
    EXPECT_EQ(child.Rotation(), parent.Rotation() * child.LocalRotation());
    readChild();
    parent.SetLocalPosition({0, 1, 0});
    parent.SetLocalScale({3, 1, 0.5f});
    EXPECT_EQ(child.LossyScale(), parent.LossyScale() * child.LocalScale());
    EXPECT_EQ(child.Position(), parent.TransformPoint(child.LocalPosition()));

    (void)grandchild.Position();
    parent.SetLocalPosition({-5, 0, 2});
    EXPECT_EQ(grandchild.Position(), child.TransformPoint(grandchild.LocalPosition()));
    child.SetLocalPosition({0, 0, 3});
    EXPECT_EQ(grandchild.Position(), child.TransformPoint(grandchild.LocalPosition()));
}

// A kept position at its parent's origin follows the parent's moves without being worked out again (a fish's
// sensing volume): it must stay the chain's own point to the bit, the sign of a zero included, whatever turns and
// scales the parent and whatever its group does, and fall back on the chain where the shortcut would differ.
TEST(Transform, AChildAtItsParentsOriginFollowsEveryMoveBitForBit) {
    const auto bits = [](engine::Vector3 v) { return std::bit_cast<std::array<uint32_t, 3>>(v); };
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        bool grouped;      // the parent sits in a group at the root
        bool groupTurns;   // that group is turned, so it does not only place
        engine::Vector3 scale;
        engine::Vector3 euler;
        engine::Vector3 childAt;
    } cases[] = {
        {"plain parent at the root", false, false, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"scaled, turned parent at the root", false, false, {1.5f, 1.5f, 1.5f}, {10, 30, 0}, {0, 0, 0}},
        {"scaled, turned parent in a group", true, false, {0.7f, 0.7f, 0.7f}, {0, 90, 45}, {0, 0, 0}},
        {"parent in a turned group", true, true, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
        {"mirrored parent", true, false, {-1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"parent scaled by a signed zero", true, false, {1, -0.0f, 1}, {0, 0, 0}, {0, 0, 0}},
        {"parent scaled by a zero", true, false, {0, 1, 1}, {0, 20, 0}, {0, 0, 0}},
        {"parent scaled without bound", true, false, {Inf, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"child at a signed zero", true, false, {2, 2, 2}, {0, 30, 0}, {-0.0f, 0, 0}},
        {"child off the origin", true, false, {2, 2, 2}, {0, 30, 0}, {0, 0.5f, 0}},
    };
    const engine::Vector3 places[] = {{1.25f, -3, 0.5f}, {-0.0f, 0, -0.0f}, {0, -0.0f, 7}, {1e-30f, -2, -1e30f}};
    const engine::Vector3 groupPlaces[] = {{-0.0f, 0, -0.0f}, {4, 1.4f, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        engine::Transform& group = scene.CreateGameObject("group").transform();
        engine::Transform& parent = scene.CreateGameObject("parent", c.grouped ? &group : nullptr).transform();
        engine::Transform& child = scene.CreateGameObject("child", &parent).transform();
        if (c.groupTurns) group.SetLocalEulerAngles({0, 45, 0});
        parent.SetLocalScale(c.scale);
        parent.SetLocalEulerAngles(c.euler);
        child.SetLocalPosition(c.childAt);
        for (const engine::Vector3 groupAt : groupPlaces) {
            group.SetLocalPosition(groupAt);
            (void)child.Position();
            for (const engine::Vector3 at : places) {
                parent.SetLocalPosition(at);
                EXPECT_EQ(bits(child.Position()), bits(parent.TransformPoint(child.LocalPosition())))
                    << at.x << " " << at.y << " " << at.z;
            }
            // The group's move must still reach the position the parent's moves kept.
            group.SetLocalPosition(groupAt + engine::Vector3(1, 0, 0));
            EXPECT_EQ(bits(child.Position()), bits(parent.TransformPoint(child.LocalPosition())));
        }
    }
}

TEST(Transform, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
    engine::Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetLocalScale({4, 4, 4});
    auto& child = scene.CreateGameObject("child");
    child.transform().SetPosition({1, 2, 3});

    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().Position(), {1, 2, 3});
    ExpectNear(child.transform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(parent.transform().ChildCount(), 1);

    child.transform().SetParent(nullptr);
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().Position(), {9, 8, 12});
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    engine::Scene scene;
    auto& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    auto& object = scene.CreateGameObject("object");
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.ActiveInHierarchy());
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
}

} // namespace
