#include "game/animations/PointerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace game {
namespace {

// Metres the read-out shows per scene unit.
constexpr float MetresPerUnit = 3.0f;
// Below this many tenths a double holds every whole number, so a count of tenths converts exactly.
constexpr double ExactTenths = 1e15;

// `tenths` tenths of a metre as "%.1fm" prints their value: the whole metres, a point, the tenth.
void WriteTenths(uint64_t tenths, std::array<char, 24>& text) {
    char* const end = text.data() + text.size() - 1;
    char* at = std::to_chars(text.data(), end, tenths / 10).ptr;
    *at++ = '.';
    *at++ = static_cast<char>('0' + tenths % 10);
    *at++ = 'm';
    *at = '\0';
}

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
    // The text is the value rounded to a tenth, so it changes only when the tenths it rounds to do, and it is
    // those tenths written out. A float times ten is exact in a double, which tells them without formatting; a
    // value halfway between two tenths (and one that is negative, huge or not finite) is left to the formatter.
    const double tenths = static_cast<double>(metres) * 10.0;
    const double nearest = std::nearbyint(tenths);
    const bool plain = std::isfinite(tenths) && !std::signbit(tenths) && std::abs(tenths - nearest) != 0.5 &&
                       nearest < ExactTenths;
    if (plain && nearest == _shownTenths) return;
    _shownTenths = plain ? nearest : std::numeric_limits<double>::quiet_NaN();
    std::array<char, 24> text{};
    if (plain) {
        WriteTenths(static_cast<uint64_t>(nearest), text);
    } else {
        std::snprintf(text.data(), text.size(), "%.1fm", static_cast<double>(metres));
    }
    // Written only when it changes: a still submarine's read-out costs nothing.
    if (std::strcmp(text.data(), _shown.data()) != 0) {
        _shown = text;
        _counterText->text.assign(text.data());
    }
}

} // namespace game
