#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// A pressable widget: a press that starts and ends on it raises onClick (see UISystem for hit testing).
/// Its object's RectTransform is the pressable area.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    /// True when presses on it click: enabled, on an active object, interactable, and no canvas group above
    /// forbids interaction.
    bool IsInteractable() const;
    /// Clicks as a completed press would (for code and tests that bypass the pointer); does nothing and
    /// returns false when the button is not interactable or its canvas is hidden.
    bool Click();
};

} // namespace engine
