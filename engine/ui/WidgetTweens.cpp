/*
 * Builds tweens that drive one value of a widget through a getter and setter pair. Each function
 * takes the tween system of the widget's own scene and hands it the widget, the two lambdas, the
 * end value and the duration. The widget is written only through the setter.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The getters and setters capture the widget by reference; the tween system stops calling them once the
// widget's object is destroyed, before the object is freed.

Tween WidgetTweens::Fade(CanvasGroup& group, float to, float durationSeconds) {
    // Only the end value is clamped here: a `to` of 1.5 becomes 1, and -0.2 becomes 0.
    return TweenSystem::Of(group.scene())
        .To(
            group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, Clamp01(to),
            durationSeconds);
}

Tween WidgetTweens::Fade(Image& image, float to, float durationSeconds) {
    // Unlike the canvas group's fade, `to` is passed on unclamped. Writing just `color.a` leaves
    // red, green and blue free to change meanwhile.
    return TweenSystem::Of(image.scene())
        .To(
            image, [&image] { return image.color.a; }, [&image](float alpha) { image.color.a = alpha; }, to,
            durationSeconds);
}

Tween WidgetTweens::Fade(Text& text, float to, float durationSeconds) {
    return TweenSystem::Of(text.scene())
        .To(
            text, [&text] { return text.color.a; }, [&text](float alpha) { text.color.a = alpha; }, to,
            durationSeconds);
}

Tween WidgetTweens::Fill(Image& image, float to, float durationSeconds) {
    return TweenSystem::Of(image.scene())
        .To(
            image, [&image] { return image.FillAmount(); }, [&image](float amount) { image.SetFillAmount(amount); },
            Clamp01(to), durationSeconds);
}

Tween WidgetTweens::AnchorPos(RectTransform& rect, Vector2 to, float durationSeconds) {
    // Each step writes both axes, so it overwrites what an AnchorPosX or AnchorPosY tween on the
    // same widget has set.
    return TweenSystem::Of(rect.scene())
        .To(
            rect, [&rect] { return rect.AnchoredPosition(); },
            [&rect](Vector2 value) { rect.SetAnchoredPosition(value); }, to, durationSeconds);
}

Tween WidgetTweens::AnchorPosX(RectTransform& rect, float to, float durationSeconds) {
    // The setter reads y afresh at each step. With the widget at (10, 40), a step to x = 12 writes
    // (12, 40); a y captured at the start would undo an AnchorPosY tween running alongside.
    return TweenSystem::Of(rect.scene())
        .To(
            rect, [&rect] { return rect.AnchoredPosition().x; },
            [&rect](float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }, to, durationSeconds);
}

Tween WidgetTweens::AnchorPosY(RectTransform& rect, float to, float durationSeconds) {
    return TweenSystem::Of(rect.scene())
        .To(
            rect, [&rect] { return rect.AnchoredPosition().y; },
            [&rect](float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); }, to, durationSeconds);
}

} // namespace engine
