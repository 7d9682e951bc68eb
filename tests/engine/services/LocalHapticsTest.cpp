#include "engine/services/LocalHaptics.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using engine::HapticPattern;
using engine::LocalHaptics;

TEST(LocalHaptics, PlayedPatternsAreRecordedAndHandedToTheSink) {
    LocalHaptics haptics;
    std::vector<HapticPattern> rumbled;
    std::vector<int> lengths;
    haptics.SetSink([&](HapticPattern pattern, const engine::HapticRumble& rumble) {
        rumbled.push_back(pattern);
        lengths.push_back(rumble.durationMilliseconds);
    });

    EXPECT_TRUE(haptics.Vibrate(HapticPattern::LightImpact));
    EXPECT_TRUE(haptics.Vibrate(HapticPattern::SoftImpact));
    const std::vector<HapticPattern> expected{HapticPattern::LightImpact, HapticPattern::SoftImpact};
    EXPECT_EQ(rumbled, expected);
    EXPECT_EQ(std::vector<HapticPattern>(haptics.Played().begin(), haptics.Played().end()), expected);
    for (int length : lengths)
        EXPECT_GT(length, 0) << "every pattern rumbles for a while";
}

TEST(LocalHaptics, SwitchedOffRequestsNothing) {
    LocalHaptics haptics;
    int sinkCalls = 0;
    haptics.SetSink([&](HapticPattern, const engine::HapticRumble&) { ++sinkCalls; });
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.Vibrate(HapticPattern::HeavyImpact));
    EXPECT_EQ(sinkCalls, 0);
    EXPECT_EQ(haptics.PlayedCount(), 0);

    haptics.SetEnabled(true);
    EXPECT_TRUE(haptics.Vibrate(HapticPattern::HeavyImpact));
    EXPECT_EQ(sinkCalls, 1);
}

TEST(LocalHaptics, FailingDeviceIsLoggedAsAnErrorAndPlayGoesOn) {
    testsupport::CapturedLog log;
    LocalHaptics haptics;
    haptics.SetSink([](HapticPattern, const engine::HapticRumble&) { throw std::runtime_error("controller gone"); });
    EXPECT_FALSE(haptics.Vibrate(HapticPattern::SoftImpact));
    EXPECT_EQ(log.Count(engine::LogType::Error, "controller gone"), 1);
    EXPECT_EQ(haptics.PlayedCount(), 0);
}

TEST(LocalHaptics, KeepsOnlyTheRecentPatternsButCountsAll) {
    LocalHaptics haptics; // no sink: a headless run records only
    const int total = static_cast<int>(LocalHaptics::RecentLimit) + 5;
    for (int i = 0; i < total; ++i)
        haptics.Vibrate(i % 2 == 0 ? HapticPattern::LightImpact : HapticPattern::Selection);
    EXPECT_EQ(haptics.Played().size(), LocalHaptics::RecentLimit);
    EXPECT_EQ(haptics.PlayedCount(), total);
}

} // namespace
