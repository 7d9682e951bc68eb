/*
 * Holds borrowed service pointers in the order they were added and passes each frame's time to
 * them in that order.
 */
#include "engine/services/TimedServiceSystem.h"

#include "engine/core/Scene.h"
#include "engine/services/TimedService.h"

#include <algorithm>

namespace engine {

TimedServiceSystem& TimedServiceSystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<TimedServiceSystem>();
}

// Adding a listed service again changes nothing; a second entry would advance it twice per frame.
void TimedServiceSystem::Add(TimedService& service) {
    if (std::find(_services.begin(), _services.end(), &service) == _services.end()) _services.push_back(&service);
}

void TimedServiceSystem::Remove(TimedService& service) {
    std::erase(_services, &service);
}

void TimedServiceSystem::AfterUpdate(float dt) {
    // Indexed, because a callback may add or remove a service.
    for (size_t i = 0; i < _services.size(); ++i)
        _services[i]->Advance(dt);
}

} // namespace engine
