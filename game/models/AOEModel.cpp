#include "game/models/AOEModel.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void AOEModel::Awake() {
    _initialAoeScale = transform().LocalScale().x;
}

void AOEModel::UpdateRadius(float scale) {
    const float s = _initialAoeScale * scale * _delta;
    transform().SetLocalScale({s, s, s});
}

void AOEModel::UpdateAOE(bool status) {
    _status = status;
    // Only the last request within the delay counts: the earlier one never gets to act.
    if (_activeCor) StopCoroutine(_activeCor);
    _activeCor = StartCoroutine(ActiveCor());
}

engine::Routine AOEModel::ActiveCor() {
    co_await _delay;
    // The picture's renderer is switched, not this object, so later requests can still run.
    if (_spriteRenderer != nullptr) _spriteRenderer->SetEnabled(_status);
    _activeCor = {};
}

} // namespace game
