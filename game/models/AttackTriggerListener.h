#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

class PlayerHealthController;

/// The attack fish's sensing volume (a trigger collider on the same object). Tells the fish when
/// the submarine's hull or its catching range enters it; anything else is ignored.
class AttackTriggerListener : public engine::Component {
public:
    /// The hull (the object carrying a PlayerHealthController) entered the volume.
    engine::Event<PlayerHealthController&> FishAttacksAction;
    /// The catching range (the object carrying a FisherController) entered; passes its transform.
    engine::Event<engine::Transform&> FishStartAttackAction;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
