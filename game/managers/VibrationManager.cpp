#include "game/managers/VibrationManager.h"

#include "engine/core/Log.h"
#include "engine/services/Haptics.h"

#include <exception>
#include <string>

namespace game {

namespace {
// Per thread: a world and its haptics live on the thread that plays them, and balancing runs play
// several worlds at once.
thread_local engine::Haptics* haptics = nullptr;
thread_local bool isVibroOn = true;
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
