#include "game/world/PointerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animations/Follower.h"
#include "game/animations/PointerController.h"
#include "game/world/LookBuilder.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

constexpr float ArrowHeight = 3.0f;   ///< scene units over the submarine
constexpr float ReadOutHeight = 5.5f; ///< scene units over the submarine
constexpr float ReadOutUnitsPerCanvasUnit = 0.02f;
constexpr float ReadOutLeanDegrees = 50.0f; ///< the submarine's cameras look down about this much

} // namespace

void BuildPointer(engine::Scene& scene, const GameContent& content, World& world) {
    engine::Transform& submarine = world.submarine->transform();
    // The place pointed at floats over the station at the arrow's height, so the arrow stays level
    // and its distance is the way still to swim.
    engine::GameObject& target = scene.CreateGameObject("Pointer target");
    target.transform().SetPosition(world.stationPosition +
                                   engine::Vector3(0.0f, content.world.submarineStart.y + ArrowHeight, 0.0f));

    engine::GameObject& pointer = scene.CreateGameObject("Station pointer");
    pointer.transform().SetPosition(submarine.Position() + engine::Vector3(0.0f, ArrowHeight, 0.0f));
    auto& follower = pointer.AddComponent<Follower>();
    follower.SetTarget(&submarine);
    follower.SetOffset({0.0f, ArrowHeight, 0.0f});
    engine::GameObject& arrow = scene.CreateGameObject("Arrow", &pointer.transform());
    // The cone points up; laid forward it points where the pointer looks.
    arrow.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    arrow.transform().SetLocalPosition({0.0f, 0.0f, 1.6f});
    BuildModel(scene, arrow.transform(), {"cone", {1.0f, 0.85f, 0.25f, 1.0f}, 1.1f});

    engine::GameObject& readOut = scene.CreateGameObject("Pointer read-out");
    readOut.transform().SetLocalScale(engine::Vector3(ReadOutUnitsPerCanvasUnit));
    readOut.transform().SetLocalRotation(engine::QuaternionFromEuler({ReadOutLeanDegrees, 0.0f, 0.0f}));
    auto& readOutFollower = readOut.AddComponent<Follower>();
    readOutFollower.SetTarget(&submarine);
    readOutFollower.SetOffset({0.0f, ReadOutHeight, 0.0f});
    engine::Canvas& canvas = readOut.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::RenderMode::WorldSpace);
    readOut.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                      {240.0f, 80.0f});
    engine::Text& distance = widgets::Label(scene, &readOut.transform(), "Distance", widgets::Placement::Fill(), "",
                                            60.0f, engine::Color(1.0f, 0.9f, 0.55f, 1.0f));

    auto& controller = pointer.AddComponent<PointerController>();
    controller.SetTargetTransform(&target.transform());
    controller.SetArrow(&arrow);
    controller.SetCanvas(&canvas);
    controller.SetCounterText(&distance);
    controller.SetMinDistance(content.world.stationTriggerRadius);
    world.spending.pointer = &controller;
}

} // namespace game
