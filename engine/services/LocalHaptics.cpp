#include "engine/services/LocalHaptics.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine {

bool LocalHaptics::Vibrate(HapticPattern pattern) {
    if (!_enabled) return false;
    if (_sink) {
        // The device may fail (a controller unplugged mid-call); that is logged and play goes on.
        try {
            _sink(pattern, RumbleOf(pattern));
        } catch (const std::exception& error) {
            Log::Error("Haptics: " + std::string(HapticPatternName(pattern)) + " failed: " + error.what());
            return false;
        } catch (...) {
            Log::Error("Haptics: " + std::string(HapticPatternName(pattern)) + " failed");
            return false;
        }
    }
    _played.push_back(pattern);
    if (_played.size() > RecentLimit) _played.pop_front();
    ++_playedCount;
    return true;
}

void LocalHaptics::ClearPlayed() {
    _played.clear();
    _playedCount = 0;
}

} // namespace engine
