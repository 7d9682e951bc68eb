/*
 * Turns fired trigger ids into counts, a short history and state changes: MapTrigger sets which
 * state an id enters, and SetTrigger looks that up and hands it to Play.
 */
#include "engine/render/Animator.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from sign-extending into the hash's upper bits where char
        // is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetTrigger(int id) {
    ++_counts[id];
    _recent.push_back(id);
    if (_recent.size() > RecentTriggerLimit) _recent.pop_front();
    if (auto it = _transitions.find(id); it != _transitions.end()) Play(it->second);
}

int Animator::TriggerCount(int id) const {
    auto it = _counts.find(id);
    return it == _counts.end() ? 0 : it->second;
}

void Animator::ClearTriggers() {
    _counts.clear();
    _recent.clear();
}

void Animator::MapTrigger(int id, std::string stateName) {
    _transitions.insert_or_assign(id, std::move(stateName));
}

void Animator::Play(std::string stateName) {
    _state = std::move(stateName);
    _stateEnteredTime = time().time;
}

} // namespace engine
