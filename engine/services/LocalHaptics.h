#pragma once

#include "engine/services/Haptics.h"

#include <deque>
#include <functional>

namespace engine {

/// Haptics on this machine: every pattern played is recorded and handed to a sink, which the
/// window sets to rumble a connected game controller. A sink that throws is logged as an error and
/// the pattern counts as not played.
class LocalHaptics : public Haptics {
public:
    using Sink = std::function<void(HapticPattern pattern, const HapticRumble& rumble)>;

    bool Vibrate(HapticPattern pattern) override;
    bool IsEnabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }

    /// Sets (or with an empty function clears) the backend sink. Main thread only.
    void SetSink(Sink sink) { _sink = std::move(sink); }

    /// The patterns played, oldest first; at most RecentLimit are kept.
    const std::deque<HapticPattern>& Played() const { return _played; }
    /// How many patterns were played in all.
    int PlayedCount() const { return _playedCount; }
    void ClearPlayed();
    static constexpr size_t RecentLimit = 256;

private:
    Sink _sink;
    std::deque<HapticPattern> _played;
    int _playedCount = 0;
    bool _enabled = true;
};

} // namespace engine
