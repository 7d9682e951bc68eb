/*
 * Forwards handle calls to the tween's record, which is looked up afresh on each call. The weak
 * pointer yields the system, then Find matches slot and generation, so a stale handle cannot reach
 * a reused slot. No record pointer outlives a call.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenSystem* Tween::System() const {
    const std::shared_ptr<TweenSystem*> system = _system.lock();
    return system ? *system : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem* system = System()) {
        if (auto* record = system->Find(_id)) record->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float delaySeconds) {
    TweenSystem* system = System();
    auto* record = system ? system->Find(_id) : nullptr;
    if (record == nullptr) return *this;
    // Step subtracts the delay from the elapsed time, so changing it after the start would make
    // the motion jump.
    if (!Log::Assert(!record->begun, "Tween::SetDelay called after the tween began; set the delay when starting it")) {
        return *this;
    }
    // NaN fails this comparison too and becomes 0.
    if (!Log::Assert(delaySeconds >= 0.0f, "Tween::SetDelay needs zero or more seconds")) delaySeconds = 0.0f;
    record->delaySeconds = delaySeconds;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenSystem* system = System()) {
        if (auto* record = system->Find(_id)) record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::Pause() {
    if (TweenSystem* system = System()) {
        if (auto* record = system->Find(_id)) record->paused = true;
    }
    return *this;
}

// Step adds no time while paused, so the tween resumes where it stopped.
Tween& Tween::Play() {
    if (TweenSystem* system = System()) {
        if (auto* record = system->Find(_id)) record->paused = false;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* system = System()) system->Kill(_id, complete);
}

bool Tween::IsActive() const {
    const TweenSystem* system = System();
    const auto* record = system ? system->Find(_id) : nullptr;
    // A destroyed target's record can stay in use until a later Step ends it, hence the second
    // check.
    return record != nullptr && TweenSystem::TargetAlive(*record);
}

bool Tween::IsPlaying() const {
    const TweenSystem* system = System();
    const auto* record = system ? system->Find(_id) : nullptr;
    return record != nullptr && !record->paused && TweenSystem::TargetAlive(*record);
}

} // namespace engine
