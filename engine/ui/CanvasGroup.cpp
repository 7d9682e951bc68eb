#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {
namespace {

// Calls `visit` for every enabled group on `object` and above it, nearest first, stopping after an object
// whose group ignores the groups above; `visit` returns false to stop early.
template <class Visit> void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        bool done = false;
        t->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (done || !group.IsEnabled()) return;
            done = !visit(group);
            stop = stop || group.ignoreParentGroups;
        });
        if (done || stop) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isnan(alpha) ? 0.0f : Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group.interactable; });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
    return blocks;
}

float EffectiveAlpha(const Component& widget) {
    return CanvasGroup::EffectiveAlpha(widget.gameObject());
}

} // namespace engine
