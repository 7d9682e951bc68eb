/*
 * Sets up the feedback for level-ups, purchases and deaths. BuildMoments first creates the
 * controller that watches the stats, then gives it to the submarine's celebration component, and
 * last builds the death display. The submarine, stats and health in `world` must be set
 * beforehand, since their pointers are used or passed on here.
 */
#include "game/world/MomentsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animations/CelebrationBurst.h"
#include "game/controllers/ProgressMomentsController.h"
#include "game/ui/DeathUIController.h"
#include "game/world/Widgets.h"

namespace game {
namespace {

using widgets::Placement;

// A burst from the submarine: `rate` particles a second for `seconds`, rising at `speed`.
engine::ParticleSystem& Burst(engine::Scene& scene, engine::Transform& submarine, const char* name,
                              engine::Vector4 color, float rate, float seconds, float speed, float size) {
    // A child of the submarine, so the emitter moves with it, half a unit above its origin.
    engine::GameObject& object = scene.CreateGameObject(name, &submarine);
    object.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.color = color;
    particles.emissionRate = rate;
    particles.durationSeconds = seconds;
    // Particles outlast the emission: the level-up burst emits for 0.6 s and its last sparkles
    // fade out of life at about 1.8 s.
    particles.startLifetimeSeconds = 1.2f;
    particles.startSpeed = speed;
    particles.startSize = size;
    return particles;
}

void BuildCelebration(engine::Scene& scene, World& world) {
    auto& burst = world.submarine->AddComponent<CelebrationBurst>();
    burst.SetProgressMoments(world.moments);
    // About 160 * 0.6 = 96 particles, against 90 * 0.35, or some 31, for a purchase, so a level-up
    // looks the bigger event.
    burst.SetLevelUpParticles(
        &Burst(scene, world.submarine->transform(), "Level-up sparkles", {1.0f, 0.85f, 0.3f, 1.0f}, 160.0f, 0.6f, 7.0f, 0.55f));
    burst.SetPurchaseParticles(
        &Burst(scene, world.submarine->transform(), "Purchase sparkles", {0.5f, 1.0f, 0.8f, 1.0f}, 90.0f, 0.35f, 5.0f, 0.4f));
}

void BuildDeathDisplay(engine::Scene& scene, engine::Canvas& canvas, const GameContent& content, World& world) {
    // The display stays active on its own object: the flash and the words it hides are its children.
    engine::RectTransform& layer = widgets::Rect(scene, &canvas.transform(), "Death display", Placement::Fill());
    // Alpha starts at 0, so the full-screen red is invisible until the display raises it.
    engine::Image& flash = widgets::Picture(scene, &layer.transform(), "Death flash", Placement::Fill(),
                                            engine::Color(0.85f, 0.05f, 0.05f, 0.0f));
    engine::Text& text = widgets::Label(scene, &layer.transform(), "Death text",
                                        Placement::At({0.5f, 0.5f}, {0.0f, 220.0f}, {900.0f, 120.0f}),
                                        "<b>" + content.texts.death + "</b>", 64.0f, engine::Color::White());
    auto& display = layer.gameObject().AddComponent<DeathUIController>();
    display.SetHealthController(world.health);
    display.SetFlashImage(&flash);
    display.SetDeathText(&text);
    // The bubbles hang on the submarine in the world, not on the canvas layer, and the display
    // only holds a pointer to them.
    display.SetReturnParticles(
        &Burst(scene, world.submarine->transform(), "Return bubbles", {0.8f, 0.95f, 1.0f, 0.9f}, 120.0f, 0.5f, 4.0f, 0.5f));
}

} // namespace

void BuildMoments(engine::Scene& scene, engine::Canvas& canvas, const GameContent& content, World& world) {
    auto& moments = scene.CreateGameObject("Progress moments").AddComponent<ProgressMomentsController>();
    moments.SetStatsManager(world.stats);
    // Must come before BuildCelebration, which reads world.moments and would otherwise pass on the
    // old pointer.
    world.moments = &moments;
    BuildCelebration(scene, world);
    BuildDeathDisplay(scene, canvas, content, world);
}

} // namespace game
