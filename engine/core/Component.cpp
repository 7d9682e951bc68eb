/*
 * Forwards a component's calls to its scene and object, so the header can leave Scene only
 * declared. The pointers used here are set when the component is attached, so none of this works
 * in a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {

std::atomic<uint8_t> componentKinds[MaxRememberedTypes][MaxRememberedTypes];

// Counting starts at 1 because 0 marks a component with no type set. Relaxed order is enough: ids
// need only be distinct.
uint32_t NextTypeId() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace detail

const Time& Component::time() const { return _scene->time; }
Random& Component::random() const { return _scene->random; }
std::weak_ptr<const void> Component::LifeToken() const { return _gameObject->LifeToken(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    scene().RefreshLiveState(*this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (_destroyed || !_gameObject->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + _gameObject->name + "' is inactive");
        return {};
    }
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine coroutine) { scene().routines().Stop(coroutine); }
void Component::StopAllCoroutines() { scene().routines().StopAll(*this); }

} // namespace engine
