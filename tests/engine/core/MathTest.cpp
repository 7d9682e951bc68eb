#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The yaw alone must be the very float of the three angles, as callers mix the two: an angle turned from
// one and compared with the other would drift by a rounding each frame.
TEST(Math, YawAloneIsBitForBitTheYawOfTheThreeAngles) {
    std::vector<engine::Quaternion> rotations{
        engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
        engine::QuaternionFromEuler({0.0f, 180.0f, 0.0f}),
        engine::QuaternionFromEuler({90.0f, 30.0f, 0.0f}),  // pitched straight up: the yaw is ill-defined
        engine::QuaternionFromEuler({-90.0f, 200.0f, 15.0f}),
        engine::QuaternionFromEuler({0.0f, -0.0001f, 0.0f}), // just below zero wraps to just below 360
        engine::Quaternion(-1.0f, 0.0f, 0.0f, 0.0f),         // the same turn with the other sign
        engine::Quaternion(3.0f, 0.5f, -2.0f, 0.25f),        // not of unit length
        engine::Quaternion(1e-20f, 0.0f, 1e-20f, 0.0f),      // next to nothing
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<float> part(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i)
        rotations.emplace_back(part(random), part(random), part(random), part(random));
    for (const engine::Quaternion& rotation : rotations) {
        SCOPED_TRACE(testing::Message() << rotation.w << " " << rotation.x << " " << rotation.y << " " << rotation.z);
        const float yaw = engine::YawFromQuaternion(rotation);
        EXPECT_EQ(std::bit_cast<uint32_t>(yaw), std::bit_cast<uint32_t>(engine::EulerFromQuaternion(rotation).y));
    }
}

} // namespace
