/*
 * Places the registered widgets for the screen's current shape and the player's hand. Registering
 * a widget marks the layout stale, while switching the hand lays it out again at once. The
 * per-frame check repeats the pass only when the layout is stale or the screen size differs from
 * the one the last pass recorded.
 */
#include "game/ui/ScreenLayoutController.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScreenLayoutController::Add(engine::RectTransform* widget, Place portrait, Place landscape, bool followsHand) {
    if (widget == nullptr) return;
    _entries.push_back({widget, portrait, landscape, followsHand});
    _dirty = true;
}

void ScreenLayoutController::SetHandedness(Handedness hand) {
    if (hand == _hand) return;
    _hand = hand;
    _dirty = true;
    Apply();
}

void ScreenLayoutController::Start() {
    Apply();
}

void ScreenLayoutController::Update() {
    // Only a change of the screen (a turned phone, a resized window) or of the hand moves anything.
    if (_dirty || scene().screen.width != _laidOutWidth || scene().screen.height != _laidOutHeight) Apply();
}

void ScreenLayoutController::Apply() {
    _laidOutWidth = scene().screen.width;
    _laidOutHeight = scene().screen.height;
    _landscape = _laidOutWidth > _laidOutHeight;
    _dirty = false;
    for (const Entry& entry : _entries) {
        Place place = _landscape ? entry.landscape : entry.portrait;
        if (entry.followsHand && _hand == Handedness::Left) {
            // The place is a copy, so the stored entry stays unmirrored: anchor x 0.2 with offset
            // 30 becomes 0.8 with -30.
            place.anchor.x = 1.0f - place.anchor.x;
            place.position.x = -place.position.x;
        }
        entry.widget->SetAnchorMin(place.anchor);
        entry.widget->SetAnchorMax(place.anchor);
        entry.widget->SetPivot(place.anchor);
        entry.widget->SetAnchoredPosition(place.position);
        if (place.size != engine::Vector2(0.0f)) entry.widget->SetSizeDelta(place.size);
    }
}

} // namespace game
