#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

namespace detail {

/// Types with an id below this have their "is a" answers remembered; later ones are asked each time.
inline constexpr uint32_t MaxRememberedTypes = 512;

/// Answers of "is a component of concrete type [row] also a [column]": 0 not yet known, 1 no, 2 yes.
/// Each answer is worked out once, by the first lookup that needs it, and never changes, so threads
/// that race on an entry store the same value.
extern std::atomic<uint8_t> componentKinds[MaxRememberedTypes][MaxRememberedTypes];

uint32_t NextTypeId();

} // namespace detail

/// A small number of its own for every type asked about (components, interfaces, systems), the same
/// for the whole run, handed out on first use; 0 is never given out.
template <class T> uint32_t TypeId() {
    static const uint32_t id = detail::NextTypeId();
    return id;
}

namespace detail {

/// Phases a component type overrides, so the scene calls each only on those that use it; and whether it only
/// shapes the picture (see Scene::SetHeadless).
enum Phase : uint8_t { PhaseFixedUpdate = 1, PhaseUpdate = 2, PhaseLateUpdate = 4, PhasePresentationOnly = 8 };

// True when T takes the base's empty phase. A phase the check cannot see (a private override)
// counts as overridden, which only costs a call.
template <class T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

/// `component` as a T, or null; for headers that see Component only declared (GameObject.h).
template <class T, class C> T* As(C* component) {
    return component->template As<T>();
}

template <class T> constexpr uint8_t PhasesOf() {
    uint8_t phases = 0;
    if constexpr (!InheritsFixedUpdate<T>) phases |= PhaseFixedUpdate;
    if constexpr (!InheritsUpdate<T>) phases |= PhaseUpdate;
    if constexpr (!InheritsLateUpdate<T>) phases |= PhaseLateUpdate;
    if constexpr (requires { requires T::PresentationOnly; }) phases |= PhasePresentationOnly;
    return phases;
}

} // namespace detail
} // namespace engine
