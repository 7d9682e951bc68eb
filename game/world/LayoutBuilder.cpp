#include "game/world/LayoutBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenLayoutController.h"

namespace game {
namespace {

using Place = ScreenLayoutController::Place;

// Where a widget was built: its place on a tall screen.
Place AsBuilt(const engine::RectTransform& widget) {
    return {widget.AnchorMin(), widget.AnchoredPosition()};
}

// A widget of the displays by its name, found once while building.
engine::RectTransform* Widget(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    engine::Log::Assert(object != nullptr, std::string("BuildScreenLayout: no widget called ") + name);
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

void BuildScreenLayout(engine::Scene& scene, engine::Canvas& canvas, World& world) {
    auto& layout = canvas.gameObject().AddComponent<ScreenLayoutController>();
    // Wide: the stick low in its hand's corner; the hold and health to the upper right, below
    // the top bar; the hold's words low in the middle, clear of the level-up notice above.
    const struct {
        const char* name;
        Place landscape;
        bool followsHand;
    } widgets[] = {
        {"Joystick", {{0.0f, 0.0f}, {40.0f, 30.0f}}, true},
        {"Cargo display", {{1.0f, 1.0f}, {-30.0f, -215.0f}}, false},
        {"Health display", {{1.0f, 1.0f}, {-140.0f, -400.0f}}, false},
        {"Cargo full warning", {{0.5f, 0.0f}, {0.0f, 190.0f}}, false},
        {"Delivered exp", {{0.5f, 0.0f}, {0.0f, 120.0f}}, false},
        {"Level up notice", {{0.5f, 0.5f}, {0.0f, 260.0f}}, false},
    };
    for (const auto& entry : widgets) {
        engine::RectTransform* widget = Widget(scene, entry.name);
        if (widget != nullptr) layout.Add(widget, AsBuilt(*widget), entry.landscape, entry.followsHand);
    }
    world.layout = &layout;
}

} // namespace game
