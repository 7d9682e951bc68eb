#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace engine {

/// A picture or a plain coloured rectangle filling its RectTransform.
class Image : public Component {
public:
    enum class Type : int32_t { Simple, Filled };
    enum class FillMethod : int32_t { Horizontal, Vertical, Radial360 };
    /// Values of fillOrigin, where a fill starts: Left or Right for Horizontal, Bottom or Top for Vertical,
    /// Bottom, Right, Top or Left (the 360 values) for Radial360.
    enum Origin : int32_t {
        OriginLeft = 0,
        OriginRight = 1,
        OriginBottom = 0,
        OriginTop = 1,
        Origin360Bottom = 0,
        Origin360Right = 1,
        Origin360Top = 2,
        Origin360Left = 3,
    };

    Color color = Color::White();
    std::string sprite; ///< sprite name the backend resolves; empty draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;        ///< see Origin
    bool fillClockwise = true; ///< radial fills only
    bool raycastTarget = true; ///< presses on it stop here (and go to a button on it or above it)

    /// Share of the image shown by a Filled image, in [0, 1].
    float FillAmount() const { return _fillAmount; }
    /// Sets the fill amount, clamped to [0, 1] (NaN gives 0), so a negative health shows an empty bar.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

} // namespace engine
