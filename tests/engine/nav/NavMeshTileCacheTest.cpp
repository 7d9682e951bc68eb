/*
 * Builds tile caches from a floor with a rock on it and looks at the Detour mesh inside them,
 * either byte by byte or by asking for a polygon near a point. One test compares two caches given
 * equal input; the other rebuilds a single cache with moved geometry and then with a wider agent,
 * to show that tiles kept from earlier builds are not handed out for different input.
 */
#include "engine/nav/NavMeshTileCache.h"

#include "engine/nav/NavMeshGeometry.h"

#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Each tile's bytes as the mesh holds them, in slot order.
std::vector<std::string> TileBytes(const engine::NavMeshTileCache& tiles) {
    std::vector<std::string> bytes;
    const dtNavMesh& mesh = tiles.navMesh();
    // getMaxTiles counts slots, not tiles in use; a free slot has a null header and is skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile->header == nullptr) continue;
        // The explicit length keeps zero bytes inside the tile, and the copy can be compared
        // without going back to the mesh.
        bytes.emplace_back(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
    }
    return bytes;
}

// A floor with a rock, used by no other test, so that its first build voxelises and the second finds it kept.
engine::NavMeshGeometry RockyFloor(Vector3 center) {
    engine::NavMeshGeometry geometry;
    geometry.AddFloor(center + Vector3(0.0f, 0.37f, 0.0f), 70.0f, 50.0f);
    geometry.AddBox(center + Vector3(3.0f, 1.0f, -4.0f), {6.0f, 2.0f, 3.0f});
    return geometry;
}

// The extents are half sizes, so the search reaches 1 unit sideways and 2 up or down. `ref` starts
// at 0, Detour's value for no polygon, and stays so when nothing is found.
bool OnMesh(const engine::NavMeshTileCache& tiles, Vector3 point) {
    const dtQueryFilter filter;
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef ref = 0;
    float nearest[3];
    tiles.query().findNearestPoly(&point.x, extents, &filter, &ref, nearest);
    return ref != 0;
}

TEST(NavMeshTileCache, BuildingTheSameWorldAgainGivesTheSameTiles) {
    const engine::NavMeshBuildSettings settings;
    engine::NavMeshTileCache first, second;
    ASSERT_TRUE(first.Build(RockyFloor({}), settings));
    ASSERT_TRUE(second.Build(RockyFloor({}), settings));
    const std::vector<std::string> tiles = TileBytes(first);
    // Makes sure the comparison covers several tiles and is not met by two empty lists.
    EXPECT_GT(tiles.size(), 4u);
    EXPECT_EQ(TileBytes(second), tiles);
}

TEST(NavMeshTileCache, AnotherWorldOrOtherSettingsGetTilesOfTheirOwn) {
    engine::NavMeshTileCache tiles;
    ASSERT_TRUE(tiles.Build(RockyFloor({}), {}));
    // Without this the later check that the point has left the mesh would prove nothing.
    ASSERT_TRUE(OnMesh(tiles, {-30.0f, 0.37f, 0.0f}));

    ASSERT_TRUE(tiles.Build(RockyFloor({100.0f, 0.0f, 0.0f}), {}));
    EXPECT_TRUE(OnMesh(tiles, {130.0f, 0.37f, 0.0f})) << "the moved floor is where it now is";
    EXPECT_FALSE(OnMesh(tiles, {-30.0f, 0.37f, 0.0f}));

    engine::NavMeshBuildSettings wide;
    // The floor's west edge is at x = -35, so this radius moves the mesh's edge to about -31. The
    // search around -33 reaches only to -32 and finds nothing.
    wide.agentRadius = 4.0f;
    ASSERT_TRUE(tiles.Build(RockyFloor({}), wide));
    EXPECT_FALSE(OnMesh(tiles, {-33.0f, 0.37f, 0.0f})) << "a wider agent keeps further from the edge";
}

} // namespace
