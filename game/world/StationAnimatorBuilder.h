#pragma once

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace game {

/// A station's animator on `station`: its "Enter" trigger opens the station, "Exit" returns it
/// to idle, where it starts; `model` plays the open state (see StationAnimation).
engine::Animator& BuildStationAnimator(engine::GameObject& station, engine::Transform& model);

} // namespace game
