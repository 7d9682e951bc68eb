/*
 * Samples engine::EvaluateEase directly, with no scene or state in between. One table pins known
 * values at the quarter and the half, a sweep over the enum checks that the curves never fall and
 * that input outside 0 to 1 is clamped, and a mirror check covers the in-out eases. A new ease has
 * to be added to the table by hand.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Ease;

// Reference values from the closed forms, worked out by hand (pi/4 sines and cosines for the sine eases).
TEST(Ease, MatchesReferenceValues) {
    struct Case {
        Ease ease;
        const char* name;
        float quarter;
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, "Linear", 0.25f, 0.5f},
        {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
        {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
        {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
        {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
        {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
        {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
        {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends are compared exactly, because a rounding error there would keep a value from
        // resting on its target; the inner points allow 1e-6.
        EXPECT_EQ(engine::EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.25f), c.quarter, 1e-6f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.5f), c.half, 1e-6f);
        EXPECT_EQ(engine::EvaluateEase(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, EveryEaseRisesFromZeroToOneAndClampsOutsideTheRange) {
    // Casting from int walks over the eases only while the enumerators are consecutive, with
    // Linear first and InOutCubic last.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutCubic); ++e) {
        const auto ease = static_cast<Ease>(e);
        SCOPED_TRACE("ease " + std::to_string(e));
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float value = engine::EvaluateEase(ease, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(value, previous) << "at step " << i;
            ASSERT_LE(value, 1.0f);
            previous = value;
        }
        EXPECT_EQ(engine::EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::EvaluateEase(ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp made of plain less-than tests could let
        // it through; the expected result is 0.
        EXPECT_EQ(engine::EvaluateEase(ease, std::nanf("")), 0.0f);
    }
}

// The in-out eases are point-symmetric about the middle: f(t) + f(1 - t) = 1.
TEST(Ease, InOutEasesAreSymmetric) {
    for (const Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic}) {
        for (int i = 0; i <= 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            EXPECT_NEAR(engine::EvaluateEase(ease, t) + engine::EvaluateEase(ease, 1.0f - t), 1.0f, 1e-6f)
                << "ease " << static_cast<int>(ease) << " at " << t;
        }
    }
}

} // namespace
