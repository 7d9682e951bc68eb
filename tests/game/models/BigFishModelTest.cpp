/*
 * Runs a big fish through a small scene and checks its path step by step. BigFishScene wires the
 * fish to a kind and a centre and starts the scene; each Tick then runs physics steps, and
 * StepProbe stores where the fish was and where it faced after each one. The tests judge the fish
 * by those samples, so points reached are recovered from changes of facing and not asked of the
 * model.
 */
#include "game/models/BigFishModel.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

/// Records the big fish's position and facing after each of its physics steps (created after the
/// fish, so its FixedUpdate runs after the fish's).
class StepProbe : public engine::Component {
public:
    explicit StepProbe(engine::Transform& fish) : _fish(fish) {}
    struct Sample {
        engine::Vector3 position;
        engine::Vector3 forward;
    };
    std::vector<Sample> samples;
    void FixedUpdate() override { samples.push_back({_fish.Position(), _fish.Forward()}); }

private:
    engine::Transform& _fish;
};

struct BigFishScene {
    engine::Scene scene{7};
    game::BigFishAreaSO kind;
    engine::GameObject& centre = scene.CreateGameObject("circle centre");
    engine::GameObject& fishObject = scene.CreateGameObject("whale");
    game::BigFishModel& fish = fishObject.AddComponent<game::BigFishModel>();
    // The probe must stay behind the fish in creation order: created earlier, it would record each
    // position one step late.
    StepProbe& probe = scene.CreateGameObject("probe").AddComponent<StepProbe>(fishObject.transform());

    BigFishScene(float speed, float radius, float startAngle) {
        kind.Type = game::AreaObjectEnum::Whale;
        kind.Speed = speed;
        kind.AreaRadius = radius;
        centre.transform().SetPosition({5.0f, 1.0f, -3.0f});
        // Starting exactly on the centre makes the first stretch a radius, so its direction
        // depends on the start angle alone.
        fishObject.transform().SetPosition({5.0f, 1.0f, -3.0f});
        fish.SetFishData(&kind);
        fish.SetTargetTransform(&centre.transform());
        fish.SetStartAngle(startAngle);
        // Start comes last, once the kind, the target and the start angle are all in place.
        scene.Start();
    }
};

/// Degrees of a point around the centre, 0 on the +z side, growing toward +x.
float AngleAround(engine::Vector3 centre, engine::Vector3 p) {
    // With x as the first argument, 0 lies on +z and 90 on +x, the same convention as sine for x
    // and cosine for z in the first test. Results run from -180 to 180.
    return std::atan2(p.x - centre.x, p.z - centre.z) * engine::Rad2Deg;
}

TEST(BigFishModel, SwimsFirstToItsStartAngleFacingWhereItSwims) {
    BigFishScene f(0.05f, 10.0f, 30.0f);
    f.scene.Tick(0.02f);
    ASSERT_EQ(f.probe.samples.size(), 1u);
    const engine::Vector3 centre = f.centre.transform().Position();
    const engine::Vector3 firstPoint =
        centre + 10.0f * engine::Vector3(std::sin(30.0f * engine::Deg2Rad), 0.0f, std::cos(30.0f * engine::Deg2Rad));
    const engine::Vector3 toPoint = engine::Normalized(firstPoint - centre);
    const StepProbe::Sample& s = f.probe.samples[0];
    // For 30 degrees toPoint is (0.5, 0, 0.866), so one step of 0.05 shifts the fish by about
    // (0.025, 0, 0.043).
    EXPECT_NEAR(engine::Distance(s.position, centre + toPoint * 0.05f), 0.0f, 1e-5f) << "one step of Speed toward it";
    EXPECT_NEAR(engine::Distance(s.forward, toPoint), 0.0f, 1e-4f) << "looking along its way, world up as up";
}

TEST(BigFishModel, RoamsItsCircleAQuarterTurnOrStraightAcross) {
    const float radius = 6.0f;
    const float speed = 0.1f; // no longer than the 0.1 arrival distance, so it never overshoots a point
    BigFishScene f(speed, radius, 0.0f);
    for (int frame = 0; frame < 1500; ++frame)
        f.scene.Tick(0.2f);
    const engine::Vector3 centre = f.centre.transform().Position();
    // A new point is taken where the facing changes: the fish was then within 0.1 of a circle point.
    std::vector<float> pointAngles;
    const auto& samples = f.probe.samples;
    for (size_t i = 1; i < samples.size(); ++i) {
        const StepProbe::Sample& s = samples[i];
        ASSERT_NEAR(s.position.y, centre.y, 1e-4f) << "big fish swim at the centre's height";
        const float stepLength = engine::Distance(samples[i - 1].position, s.position);
        ASSERT_NEAR(stepLength, speed, 1e-4f) << "step " << i;
        ASSERT_NEAR(engine::Distance(engine::Normalized(s.position - samples[i - 1].position), s.forward), 0.0f, 1e-3f)
            << "facing its way, step " << i;
        // Sample i is the first step on the new heading, so the turn happened at sample i - 1. The
        // threshold skips rounding noise; a real turn here swings the fish by 90 degrees or more.
        if (engine::Distance(samples[i - 1].forward, s.forward) > 1e-2f) {
            const engine::Vector3 at = samples[i - 1].position;
            const float fromCentre = glm::length(engine::Vector2(at.x - centre.x, at.z - centre.z));
            ASSERT_NEAR(fromCentre, radius, 0.1f + 1e-3f) << "turned away from the circle, step " << i;
            pointAngles.push_back(AngleAround(centre, at));
        }
    }
    ASSERT_GT(pointAngles.size(), 20u);
    int quarters = 0;
    int across = 0;
    for (size_t i = 1; i < pointAngles.size(); ++i) {
        // DeltaAngle goes the short way round: 170 to -100 is 90, not 270. Being 0.1 off a circle
        // of radius 6 shifts a point by under 1 degree, so the error of two points stays within
        // the tolerance of 2.
        const float turn = std::abs(engine::DeltaAngle(pointAngles[i - 1], pointAngles[i]));
        if (std::abs(turn - 90.0f) < 2.0f) {
            ++quarters;
        } else {
            ASSERT_NEAR(turn, 180.0f, 2.0f) << "point " << i;
            ++across;
        }
    }
    EXPECT_GT(quarters, 0);
    EXPECT_GT(across, quarters) << "straight across two times in three";
}

} // namespace
