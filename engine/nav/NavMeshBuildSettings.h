#pragma once

namespace engine {

/// How the navigation mesh is voxelised and cut into tiles. The defaults suit a world a few hundred units
/// across with agents about a unit wide: a 200 x 200 floor builds in about a tenth of a second.
struct NavMeshBuildSettings {
    float cellSize = 0.5f;              ///< horizontal voxel size, units; smaller is finer and slower
    float cellHeight = 0.2f;            ///< vertical voxel size, units
    float agentRadius = 0.5f;           ///< clearance kept from walls and obstacles, units
    float agentHeight = 2.0f;           ///< lowest ceiling an agent passes under, units
    float agentMaxClimb = 0.4f;         ///< highest step an agent walks up, units
    float agentMaxSlopeDegrees = 45.0f; ///< steepest floor that still counts as walkable
    int tileSizeCells = 48;             ///< cells along each side of a tile (16..200); obstacles rebuild whole tiles
    float edgeMaxError = 1.3f;          ///< how far a simplified border may stray from the voxels, cells
    int maxObstacles = 2048;            ///< carving boxes at once (a long obstacle is cut into several)
    int maxAgents = 512;                ///< crowd agents moving at once
};

} // namespace engine
