/*
 * Builds the station's look from a base mesh sunk below the station's place, a blinking lamp with
 * a light shaft attached to that base, and a world-space sign attached to the station itself. The
 * sign hangs from the station so that the base's size does not stretch it, while the lamp follows
 * the base's placement. An empty label gives no sign.
 */
#include "game/world/StationLookBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/animations/BeaconBlink.h"
#include "game/art/GameMeshes.h"
#include "game/world/LookBuilder.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

// The base's size in scene units (five submarines across) and how far its pad lies below the
// station's place, clear under the submarine's keel.
constexpr float BaseSize = 12.0f;
constexpr float PadDepth = 1.0f;
constexpr float BeaconSize = 0.9f;
constexpr float LightShaftHeight = 28.0f;
constexpr float SignHeight = 3.5f;
constexpr float SignBehind = 6.5f; ///< towards the habitat, scene units
constexpr float SignUnitsPerCanvasUnit = 0.012f;
constexpr float SignLeanDegrees = 50.0f; ///< faces the submarine's cameras, which look down about this much

void BuildBeacon(engine::Scene& scene, engine::Transform& base) {
    engine::GameObject& beacon = scene.CreateGameObject("Beacon", &base);
    beacon.transform().SetLocalPosition(art::StationBeaconTop);
    // The lamp hangs under the base, whose model size is BaseSize, so its own size is divided by
    // that: 0.9 / 12 = 0.075, which the parent scales back to 0.9.
    engine::MeshRenderer& lamp = BuildModel(scene, beacon.transform(), {"sphere", {1.0f, 0.35f, 0.2f, 1.0f}, BeaconSize / BaseSize});
    beacon.AddComponent<BeaconBlink>().Set(&lamp, 1.4f);

    // A shaft of light straight up from the lamp: the base can be found from anywhere in view.
    engine::GameObject& shaftObject = scene.CreateGameObject("Light shaft", &beacon.transform());
    auto& shaft = shaftObject.AddComponent<engine::LineRenderer>();
    // A world position, read once while building: the shaft runs from here to 28 units higher.
    const engine::Vector3 top = beacon.transform().Position();
    shaft.positions = {top, top + engine::Vector3(0.0f, LightShaftHeight, 0.0f)};
    shaft.width = 1.4f;
    shaft.color = {1.0f, 0.75f, 0.45f, 0.22f};
}

void BuildSign(engine::Scene& scene, engine::Transform& station, const std::string& label) {
    engine::GameObject& sign = scene.CreateGameObject("Station sign", &station);
    sign.transform().SetLocalPosition({0.0f, SignHeight, SignBehind});
    // Turns canvas units into scene units: the 520 by 130 rectangle below comes out at 6.24 by
    // 1.56, and the text shrinks with it.
    sign.transform().SetLocalScale(engine::Vector3(SignUnitsPerCanvasUnit));
    sign.transform().SetLocalRotation(engine::QuaternionFromEuler({SignLeanDegrees, 0.0f, 0.0f}));
    auto& canvas = sign.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::RenderMode::WorldSpace);
    canvas.sortingOrder = widgets::WorldLabelSortingOrder;
    sign.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                   {520.0f, 130.0f});
    engine::Image& back = widgets::Picture(scene, &sign.transform(), "Back", widgets::Placement::Fill(),
                                           engine::Color(0.02f, 0.2f, 0.32f, 0.85f), "panel");
    widgets::Label(scene, &back.transform(), "Name", widgets::Placement::Fill(), "<b>" + label + "</b>", 76.0f,
                   engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace

void BuildStationLook(engine::Scene& scene, engine::Transform& station, const WorldLayoutContent& layout) {
    engine::MeshRenderer& base = BuildModel(scene, station, {"station", {1.0f, 1.0f, 1.0f, 1.0f}, BaseSize});
    // Must come before BuildBeacon, which reads the lamp's world position; lowering the base
    // afterwards would leave the shaft's points a unit too high.
    base.transform().SetLocalPosition({0.0f, -PadDepth, 0.0f});
    BuildBeacon(scene, base.transform());
    if (!layout.stationLabel.empty()) BuildSign(scene, station, layout.stationLabel);
}

} // namespace game
