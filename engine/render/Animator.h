#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// An animation controller as state: triggers are recorded (for the backend and tests) and may
/// move the animator to a named state. The backend plays the state's animation.
class Animator : public Component {
public:
    /// The id of a parameter or state name: FNV-1a 32-bit of its bytes, as a signed int. Stable
    /// across runs and builds.
    static int StringToHash(std::string_view name);

    /// Fires trigger `id`: counted, kept among the recent triggers and, when mapped, enters its state.
    void SetTrigger(int id);
    /// Fires the trigger named `name` (StringToHash(name)).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

    /// How many times trigger `id` has fired since the animator was made (or ClearTriggers).
    int TriggerCount(int id) const;
    /// The most recent triggers, oldest first; at most RecentTriggerLimit are kept.
    const std::deque<int>& RecentTriggers() const { return _recent; }
    /// Forgets every fired trigger (not the state).
    void ClearTriggers();
    static constexpr size_t RecentTriggerLimit = 64;

    /// Makes trigger `id` enter the state `stateName`.
    void MapTrigger(int id, std::string stateName);
    /// Sets the state directly (the authored default state, or a reset).
    void Play(std::string stateName);
    /// The state now; empty until one is played or entered through a trigger.
    const std::string& CurrentState() const { return _state; }
    /// Game time at which the current state was entered.
    float StateEnteredTime() const { return _stateEnteredTime; }

private:
    std::unordered_map<int, int> _counts;
    std::deque<int> _recent;
    std::unordered_map<int, std::string> _transitions;
    std::string _state;
    float _stateEnteredTime = 0.0f;
};

} // namespace engine
