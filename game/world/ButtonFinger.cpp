/*
 * Presses buttons by feeding the UI system one synthetic pointer at the button's centre, and can
 * ask that system beforehand which handler the point would hit.
 */
#include "game/world/ButtonFinger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game {

bool ButtonFinger::Tap(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    engine::InputState input;
    input.pointers.push_back({FingerId, rect->ScreenRect().center(), true, false, true});
    engine::UISystem::Of(button.scene()).SetInput(input);
    return true;
}

bool ButtonFinger::Reaches(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    // Compares identity: a cover or another button found at the centre gives false, as does a
    // button that is not interactable.
    return rect != nullptr && button.IsInteractable() &&
           engine::UISystem::Of(button.scene()).HandlerAt(rect->ScreenRect().center()) == &button;
}

} // namespace game
