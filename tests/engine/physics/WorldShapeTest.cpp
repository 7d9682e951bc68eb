/*
 * Checks the overlap, penetration and bounds functions for spheres, capsules and boxes placed in
 * world space. Hand-picked pairs close to the limit pin down exact answers, then seeded random
 * shapes test the same functions broadly. Capsule against box is compared with a slow sampled
 * distance; penetration is checked by applying its result and asking the overlap test again. The
 * random tests also count how many cases were really examined, so they cannot pass by skipping
 * nearly everything.
 */
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

using engine::Quaternion;
using engine::ShapeKind;
using engine::Vector3;
using engine::WorldShape;

Quaternion Yaw(float degrees) {
    return engine::AngleAxis(degrees, {0, 1, 0});
}

TEST(WorldShape, OverlapOfKnownCases) {
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlap;
    };
    const Quaternion none{1, 0, 0, 0};
    // Capsules take half of their segment as a vector and boxes take half extents. Most pairs lie
    // just to one side of the limit. The corner (1, 1) is 0.99 from (1.7, 1.7) but 0.85 from (1.6,
    // 1.6), against a radius of 0.9. A unit box turned by 45 degrees reaches 1.414 along x, so two
    // of them meet up to a distance of 2.83. Exact touching counts as overlap.
    const Case cases[] = {
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        {"capsules crossing", WorldShape::Capsule({0, 0, 0}, {0, 5, 0}, 0.1f),
         WorldShape::Capsule({0, 1, 0.15f}, {5, 0, 0}, 0.1f), true},
        {"capsules parallel apart", WorldShape::Capsule({0, 0, 0}, {0, 5, 0}, 0.1f),
         WorldShape::Capsule({0.21f, 0, 0}, {0, 5, 0}, 0.1f), false},
        {"sphere by a box corner, outside", WorldShape::Sphere({1.7f, 1.7f, 0}, 0.9f),
         WorldShape::Box({0, 0, 0}, none, {1, 1, 1}), false},
        {"sphere by a box corner, inside", WorldShape::Sphere({1.6f, 1.6f, 0}, 0.9f),
         WorldShape::Box({0, 0, 0}, none, {1, 1, 1}), true},
        {"capsule through a box", WorldShape::Capsule({0, 0, 0}, {0, 10, 0}, 0.1f),
         WorldShape::Box({0, 0, 0}, none, {1, 1, 1}), true},
        {"capsule beside a turned box", WorldShape::Capsule({1.5f, 0, 0}, {0, 3, 0}, 0.05f),
         WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1}), false},
        {"capsule at a turned box's corner", WorldShape::Capsule({1.45f, 0, 0}, {0, 3, 0}, 0.05f),
         WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1}), true},
        {"boxes edge to edge turned", WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1}),
         WorldShape::Box({2.5f, 0, 0}, Yaw(45), {1, 1, 1}), true},
        {"boxes apart turned", WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1}),
         WorldShape::Box({2.9f, 0, 0}, Yaw(45), {1, 1, 1}), false},
        {"catching radius at scale: 14 units", WorldShape::Sphere({500, 0, 500}, 0.014f * 1000.0f),
         WorldShape::Sphere({514.4f, 0, 500}, 0.5f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlap);
        // The two kinds may be handled by different code depending on their order, so both orders
        // are asked.
        EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlap) << "symmetric";
    }
}

// Kinds 0, 1 and 2 are sphere, capsule and box. The generator is shared by reference, so adding or
// removing a draw here changes all later cases of a test. Centres stay within 2 units of the
// origin on each axis, which makes both overlapping and separate pairs common.
WorldShape RandomShape(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<float> position(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    const Vector3 center(position(rng), position(rng), position(rng));
    const Quaternion rotation = engine::QuaternionFromEuler({angle(rng), angle(rng), angle(rng)});
    switch (kind) {
    case 0:
        return WorldShape::Sphere(center, size(rng));
    case 1:
        // The half segment starts along y and is turned with the shape; its length and the radius
        // are drawn separately.
        return WorldShape::Capsule(center, rotation * Vector3(0, size(rng), 0), size(rng));
    default:
        return WorldShape::Box(center, rotation, {size(rng), size(rng), size(rng)});
    }
}

// Distance from the segment of a capsule to a box by dense sampling: an independent reference.
float SampledCapsuleBoxDistance(const WorldShape& capsule, const WorldShape& box) {
    float best = 1e30f;
    constexpr int Samples = 4000;
    for (int i = 0; i <= Samples; ++i) {
        // Runs from -1 to 1, so i = 0 and i = 4000 are the ends of the segment and i = 2000 its
        // centre.
        const float t = static_cast<float>(i) / Samples * 2.0f - 1.0f;
        const Vector3 p = capsule.center + capsule.halfSegment * t - box.center;
        float sum = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            // Along each box axis, what counts is how far the point lies beyond the half extent. A
            // point inside the box has no excess on any axis and so a distance of zero.
            const float excess = std::max(std::abs(glm::dot(p, box.axes[axis])) - box.halfExtents[axis], 0.0f);
            sum += excess * excess;
        }
        best = std::min(best, std::sqrt(sum));
    }
    return best;
}

TEST(WorldShape, CapsuleBoxAgreesWithSampling) {
    std::mt19937 rng(5);
    int decided = 0;
    for (int i = 0; i < 600; ++i) {
        const WorldShape capsule = RandomShape(rng, 1);
        const WorldShape box = RandomShape(rng, 2);
        const float distance = SampledCapsuleBoxDistance(capsule, box);
        // Capsule segments here are at most 3 long, so samples lie at most 0.00075 apart and the
        // sampled distance exceeds the true one by less than 0.0004. The 0.002 margin covers that
        // and rounding.
        if (std::abs(distance - capsule.radius) < 2e-3f) continue; // too close to call by sampling
        ++decided;
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(engine::ShapesOverlap(capsule, box), distance <= capsule.radius);
    }
    EXPECT_GT(decided, 500);
}

TEST(WorldShape, PenetrationSeparatesAlongAUnitNormal) {
    // For every pair of kinds: moving the first shape by normal x depth (a hair more) parts them; for round
    // shapes the move is also the shortest (a hair less still overlaps).
    std::mt19937 rng(9);
    // All nine ordered pairs are run, so the normal's direction is checked with each kind in first
    // place: it has to push the first shape away from the second.
    for (int kindA = 0; kindA < 3; ++kindA) {
        for (int kindB = 0; kindB < 3; ++kindB) {
            int overlapping = 0;
            for (int i = 0; i < 400; ++i) {
                WorldShape a = RandomShape(rng, kindA);
                const WorldShape b = RandomShape(rng, kindB);
                Vector3 normal;
                float depth = 0.0f;
                const bool overlaps = engine::ShapesOverlap(a, b);
                // Both functions must agree on whether there is contact; normal and depth are read
                // only when they report it.
                ASSERT_EQ(engine::ShapePenetration(a, b, normal, depth), overlaps);
                if (!overlaps) continue;
                ++overlapping;
                SCOPED_TRACE("kinds " + std::to_string(kindA) + "/" + std::to_string(kindB) + " case " +
                             std::to_string(i));
                ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
                ASSERT_GE(depth, 0.0f);
                const Vector3 start = a.center;
                // The extra 0.1 percent and 0.0001 are needed because shapes that just touch still
                // count as overlapping.
                a.center = start + normal * (depth * 1.001f + 1e-4f);
                EXPECT_FALSE(engine::ShapesOverlap(a, b));
                // Minimality is checked for capsule pairs alone. Depths up to 0.01 are left out,
                // since one percent of them would be lost in rounding.
                if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule && depth > 1e-2f) {
                    a.center = start + normal * (depth * 0.99f);
                    EXPECT_TRUE(engine::ShapesOverlap(a, b));
                }
            }
            // At least 51 of the 400 pairs must overlap for each combination of kinds.
            EXPECT_GT(overlapping, 50);
        }
    }
}

TEST(WorldShape, BoundsEncloseTheShape) {
    const WorldShape capsule = WorldShape::Capsule({1, 2, 3}, {0, 0, 2}, 0.5f);
    // Along z the capsule covers 3 - 2 - 0.5 = 0.5 to 3 + 2 + 0.5 = 5.5; across it the radius
    // alone counts. These values are exact in binary, so they can be compared for equality.
    EXPECT_EQ(capsule.ComputeBounds().min, Vector3(0.5f, 1.5f, 0.5f));
    EXPECT_EQ(capsule.ComputeBounds().max, Vector3(1.5f, 2.5f, 5.5f));
    // A quarter turn about y swaps the half extents along x and z, so 3 appears on x and 1 on z.
    const WorldShape box = WorldShape::Box({0, 0, 0}, Yaw(90), {1, 2, 3});
    EXPECT_NEAR(box.ComputeBounds().max.x, 3.0f, 1e-5f);
    EXPECT_NEAR(box.ComputeBounds().max.z, 1.0f, 1e-5f);
    EXPECT_FALSE(WorldShape::Sphere({std::nanf(""), 0, 0}, 1).IsFinite());
}

} // namespace
