#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    const GameObject& object = gameObject();
    return interactable && IsEnabled() && object.ActiveInHierarchy() && !object.IsDestroyed() &&
           CanvasGroup::GroupsAllowInteraction(object);
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A press cannot reach a button on a hidden canvas, so neither does a scripted click.
    if (const Canvas* canvas = gameObject().GetComponentInParent<Canvas>(); canvas != nullptr && !canvas->IsShown()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

} // namespace engine
