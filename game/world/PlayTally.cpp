#include "game/world/PlayTally.h"

#include "game/controllers/CargoController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/models/BaseFishModel.h"

namespace game {

void PlayTally::Awake() {
    if (_world == nullptr) return;
    for (BaseFishModel* fish : _world->fish)
        fish->CatchingEnd.Add(this, &PlayTally::OnFishCaught);
    if (_world->cargo) _world->cargo->SelfDeliveredAction.Add(this, &PlayTally::OnDelivered);
    if (_world->health) {
        _world->health->PlayerTakeDamage.Add(this, &PlayTally::OnBitten);
        _world->health->PlayerDieAction.Add(this, &PlayTally::OnDied);
    }
}

void PlayTally::OnDestroy() {
    if (_world == nullptr) return;
    for (BaseFishModel* fish : _world->fish)
        fish->CatchingEnd.Remove(this, &PlayTally::OnFishCaught);
    if (_world->cargo) _world->cargo->SelfDeliveredAction.Remove(this, &PlayTally::OnDelivered);
    if (_world->health) {
        _world->health->PlayerTakeDamage.Remove(this, &PlayTally::OnBitten);
        _world->health->PlayerDieAction.Remove(this, &PlayTally::OnDied);
    }
}

void PlayTally::OnFishCaught(BaseFishModel& fish) {
    (void)fish;
    ++_catches;
}

} // namespace game
