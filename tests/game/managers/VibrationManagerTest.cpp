/*
 * Checks that vibration requests reach the installed haptics service while vibration is on, and
 * that a missing or failing service does not disturb the caller. The manager is used through
 * static calls and holds a pointer to the service, so the service is shared state that each test
 * installs and takes out again.
 */
#include "game/managers/VibrationManager.h"

#include "engine/services/Haptics.h"
#include "tests/game/managers/AudioFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/// A haptics service that fails the way a device library can.
class ThrowingHaptics : public engine::Haptics {
public:
    bool Vibrate(engine::HapticPattern) override { throw std::runtime_error("haptic engine unavailable"); }
    bool IsEnabled() const override { return true; }
    void SetEnabled(bool) override {}
};

TEST(VibrationManager, PlaysTheRequestedImpactOnlyWhileSwitchedOn) {
    gametest::ScopedHaptics scoped;
    EXPECT_TRUE(game::VibrationManager::IsVibroOn());
    game::VibrationManager::StartVibration(engine::HapticPattern::LightImpact);
    game::VibrationManager::EnableVibro(false);
    game::VibrationManager::StartVibration(engine::HapticPattern::SoftImpact);
    EXPECT_FALSE(game::VibrationManager::IsVibroOn());
    game::VibrationManager::EnableVibro(true);
    game::VibrationManager::StartVibration(engine::HapticPattern::SoftImpact);
    // Three requests were made, but the SoftImpact sent while switched off is neither played nor
    // kept for later.
    ASSERT_EQ(scoped.haptics.Played().size(), 2u);
    EXPECT_EQ(scoped.haptics.Played()[0], engine::HapticPattern::LightImpact);
    EXPECT_EQ(scoped.haptics.Played()[1], engine::HapticPattern::SoftImpact);
}

TEST(VibrationManager, AFailingServiceIsLoggedAsAnErrorAndPlayGoesOn) {
    testsupport::CapturedLog log;
    ThrowingHaptics failing;
    game::VibrationManager::SetHaptics(&failing);
    game::VibrationManager::StartVibration(engine::HapticPattern::LightImpact);
    // The pointer is cleared before the local service goes out of scope, or later calls would
    // reach a destroyed object.
    game::VibrationManager::SetHaptics(nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "haptic engine unavailable"), 1);
    // Without a service nothing is requested and nothing is logged.
    game::VibrationManager::StartVibration(engine::HapticPattern::LightImpact);
    EXPECT_EQ(log.messages.size(), 1u);
}

} // namespace
