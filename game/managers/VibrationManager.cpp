#include "game/managers/VibrationManager.h"

#include "engine/core/Log.h"
#include "engine/services/Haptics.h"

#include <exception>
#include <string>

namespace game {

namespace {
engine::Haptics* haptics = nullptr;
bool isVibroOn = true;
} // namespace

void VibrationManager::SetHaptics(engine::Haptics* service) { haptics = service; }

bool VibrationManager::IsVibroOn() { return isVibroOn; }

void VibrationManager::EnableVibro(bool isEnable) { isVibroOn = isEnable; }

void VibrationManager::StartVibration(engine::HapticPattern vibrationType) {
    if (!isVibroOn || haptics == nullptr) return;
    // A failing haptics service must never interrupt play: its message goes to the log.
    try {
        haptics->Vibrate(vibrationType);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    } catch (...) {
        engine::Log::Error("Haptics failed with an unknown error");
    }
}

} // namespace game
