/*
 * Makes the base canvas that screens are built on, and the joystick that is laid over one. The
 * canvas's rectangle stretches with the screen, so children can anchor to its edges. The joystick
 * is a chain of touch area, ring and handle, each the parent of the next, so moving one carries
 * those inside it.
 */
#include "game/world/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/world/Widgets.h"

namespace game {

using widgets::Placement;

engine::Canvas& BuildScreenCanvas(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Screen canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    // Anchors at opposite corners with no offset and no extra size make the rectangle match the
    // whole screen.
    root.AddComponent<engine::RectTransform>().Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                   {0.0f, 0.0f});
    return canvas;
}

engine::Joystick& BuildJoystick(engine::Scene& scene, engine::Canvas& canvas) {
    // The touch area is wider than the ring, so a stick that follows the finger can be caught
    // anywhere near it; the screen layout places the area.
    engine::RectTransform& area = widgets::Rect(scene, &canvas.transform(), "Joystick",
                                                Placement::At({0.5f, 0.0f}, {0.0f, 170.0f}, {760.0f, 700.0f}));
    // Centred in the area, the ring leaves (760 - 380) / 2 = 190 units free on either side and 160
    // above and below.
    engine::Image& ring = widgets::Picture(scene, &area.transform(), "Joystick ring",
                                           Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 380.0f}),
                                           engine::Color(1.0f, 1.0f, 1.0f, 0.25f), "circle");
    engine::Image& handle = widgets::Picture(scene, &ring.transform(), "Handle",
                                             Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f}),
                                             engine::Color(1.0f, 1.0f, 1.0f, 0.7f), "circle");
    // The component goes on the wide area, not on the ring.
    engine::Joystick& joystick = area.gameObject().AddComponent<engine::Joystick>();
    joystick.ring = ring.gameObject().GetComponent<engine::RectTransform>();
    joystick.handle = handle.gameObject().GetComponent<engine::RectTransform>();
    return joystick;
}

} // namespace game
