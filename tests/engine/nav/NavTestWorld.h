#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshObstacle.h"

namespace navtest {

using engine::Vector3;

// A 60 x 60 floor centred on the origin, crossed at z = 0 by a solid wall with an opening from
// x = 14 to x = 20. Paths from the south (z < 0) to the north must go through the opening.
inline constexpr float Half = 30.0f;
inline constexpr float OpeningMinX = 14.0f;
inline constexpr float OpeningMaxX = 20.0f;
inline constexpr float WallHalfThickness = 0.5f;
// Where the closable wall (an obstacle across the whole floor) stands.
inline constexpr float GateZ = 15.0f;

inline engine::NavMeshGeometry FloorWithOpening() {
    engine::NavMeshGeometry geometry;
    geometry.AddFloor({0, 0, 0}, 2 * Half, 2 * Half);
    const float westLength = OpeningMinX + Half;
    const float eastLength = Half - OpeningMaxX;
    geometry.AddBox({-Half + westLength / 2, 1.5f, 0}, {westLength, 3, 2 * WallHalfThickness});
    geometry.AddBox({Half - eastLength / 2, 1.5f, 0}, {eastLength, 3, 2 * WallHalfThickness});
    return geometry;
}

// A wall across the whole floor at z = GateZ that blocks paths while its object is active.
inline engine::GameObject& AddGate(engine::Scene& scene) {
    engine::GameObject& gate = scene.CreateGameObject("gate");
    gate.transform().SetPosition({0, 1.5f, GateZ});
    auto& obstacle = gate.AddComponent<engine::NavMeshObstacle>();
    obstacle.size = {2 * Half + 4, 3, 1};
    return gate;
}

// True when the segment from `a` to `b` crosses the z = 0 wall only through the opening.
inline bool CrossesWallThroughOpening(Vector3 a, Vector3 b) {
    if ((a.z < 0) == (b.z < 0) || a.z == b.z) return true;
    const float t = -a.z / (b.z - a.z);
    const float x = a.x + (b.x - a.x) * t;
    return x > OpeningMinX && x < OpeningMaxX;
}

} // namespace navtest
