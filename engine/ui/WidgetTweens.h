#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

/// Tweens of widget values on the scene's TweenSystem (DOFade, DOFillAmount, DOAnchorPos). Each starts
/// from the value at the tween's first frame, eases out-quad unless told otherwise, ends exactly at `to`
/// and ends silently if the widget's object is destroyed; KillTweensOf(widget) matches them.
class WidgetTweens {
public:
    /// Fades a canvas group's alpha to `to` (clamped to [0, 1]) over `durationSeconds`.
    static Tween Fade(CanvasGroup& group, float to, float durationSeconds);
    /// Fades an image's colour alpha to `to` over `durationSeconds`.
    static Tween Fade(Image& image, float to, float durationSeconds);
    /// Fades a text's colour alpha to `to` over `durationSeconds`.
    static Tween Fade(Text& text, float to, float durationSeconds);
    /// Tweens an image's fill amount to `to` (clamped to [0, 1]) over `durationSeconds`.
    static Tween Fill(Image& image, float to, float durationSeconds);
    /// Moves a widget's anchored position to `to` (canvas units) over `durationSeconds`.
    static Tween AnchorPos(RectTransform& rect, Vector2 to, float durationSeconds);
    /// Moves only the anchored x (DOAnchorPosX); y is left to others.
    static Tween AnchorPosX(RectTransform& rect, float to, float durationSeconds);
    /// Moves only the anchored y (DOAnchorPosY).
    static Tween AnchorPosY(RectTransform& rect, float to, float durationSeconds);
};

} // namespace engine
