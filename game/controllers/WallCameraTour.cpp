#include "game/controllers/WallCameraTour.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

void WallCameraTour::OnEnable() {
    _elapsed = 0.0f;
    Show(0);
}

void WallCameraTour::Update() {
    if (_cameras.empty()) return;
    _elapsed += time().deltaTime;
    const float turns = _secondsEach > 0.0f ? _elapsed / _secondsEach : 0.0f;
    Show(std::min(static_cast<size_t>(std::min(turns, static_cast<float>(_cameras.size()))), _cameras.size() - 1));
}

void WallCameraTour::Show(size_t index) {
    for (size_t i = 0; i < _cameras.size(); ++i) {
        // Only a change touches an object, so a steady turn does no work.
        if (_cameras[i] != nullptr && _cameras[i]->ActiveSelf() != (i == index)) _cameras[i]->SetActive(i == index);
    }
}

} // namespace game
