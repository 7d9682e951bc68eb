#include "game/animations/PointerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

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
    if (_counterText != nullptr) ShowMetres(distance * MetresPerUnit);
    const bool shown = distance > _minDistance;
    if (_canvas != nullptr && _canvas->IsEnabled() != shown) _canvas->SetEnabled(shown);
    if (_arrow != nullptr && _arrow->ActiveSelf() != shown) _arrow->SetActive(shown);
}

void PointerController::ShowMetres(float metres) {
    // The text is the value rounded to a tenth, so it changes only when the tenths it rounds to do. A float
    // times ten is exact in a double, which tells them without formatting; a value halfway between two
    // tenths (and one that is negative or not finite) is formatted every time, leaving it to the formatter.
    const double tenths = static_cast<double>(metres) * 10.0;
    const double nearest = std::nearbyint(tenths);
    const bool plain = std::isfinite(tenths) && !std::signbit(tenths) && std::abs(tenths - nearest) != 0.5;
    if (plain && nearest == _shownTenths) return;
    _shownTenths = plain ? nearest : std::numeric_limits<double>::quiet_NaN();
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%.1fm", static_cast<double>(metres));
    // Written only when it changes: a still submarine's read-out costs nothing.
    if (std::strcmp(text.data(), _shown.data()) != 0) {
        _shown = text;
        _counterText->text.assign(text.data());
    }
}

} // namespace game
