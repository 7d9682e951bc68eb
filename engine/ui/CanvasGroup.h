#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades and locks a part of the widget tree: alpha multiplies the colour alpha of every widget below
/// (groups multiply down the tree); not interactable turns off its buttons, sliders and joysticks; not
/// blocking raycasts lets presses through its widgets to what lies beneath. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false; ///< stops the groups above from applying to this part of the tree

    float Alpha() const { return _alpha; }
    /// Sets the opacity, clamped to [0, 1] (NaN gives 0).
    void SetAlpha(float alpha);

    /// Product of the alphas of the enabled groups on `object` and above it (1 when there are none).
    static float EffectiveAlpha(const GameObject& object);
    /// False when an enabled group on `object` or above it is not interactable.
    static bool GroupsAllowInteraction(const GameObject& object);
    /// False when an enabled group on `object` or above it does not block raycasts.
    static bool GroupsBlockRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
};

/// The opacity a widget is drawn with: its groups' alphas multiplied down the tree (see CanvasGroup).
float EffectiveAlpha(const Component& widget);

} // namespace engine
