#include "engine/core/Scene.h"

#include <gtest/gtest.h>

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
