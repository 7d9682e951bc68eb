/*
 * Bounds an image's fill share, with NaN caught before clamping.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

} // namespace engine
