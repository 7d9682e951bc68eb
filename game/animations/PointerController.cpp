#include "game/animations/PointerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstring>

namespace game {
namespace {

// Metres the read-out shows per scene unit.
constexpr float MetresPerUnit = 3.0f;

} // namespace

void PointerController::Update() {
    if (_targetTransform == nullptr) return;
    const engine::Vector3 target = _targetTransform->Position();
    // Looking at its own place would give no direction; the pointer keeps its turn then.
    if (glm::length(target - transform().Position()) > 1e-4f) transform().LookAt(target);
}

void PointerController::LateUpdate() {
    if (_targetTransform == nullptr) return;
    const float distance = glm::length(_targetTransform->Position() - transform().Position());
    if (_counterText != nullptr) {
        std::array<char, 24> text{};
        std::snprintf(text.data(), text.size(), "%.1fm", static_cast<double>(distance * MetresPerUnit));
        // Written only when it changes: a still submarine's read-out costs nothing.
        if (std::strcmp(text.data(), _shown.data()) != 0) {
            _shown = text;
            _counterText->text.assign(text.data());
        }
    }
    const bool shown = distance > _minDistance;
    if (_canvas != nullptr && _canvas->IsEnabled() != shown) _canvas->SetEnabled(shown);
    if (_arrow != nullptr && _arrow->ActiveSelf() != shown) _arrow->SetActive(shown);
}

} // namespace game
