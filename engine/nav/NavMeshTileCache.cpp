/*
 * Turns floor triangles and solid boxes into a Detour navigation mesh whose tiles can be rebuilt
 * while the game runs, so box obstacles can be carved in and taken out. Build voxelises the world
 * tile by tile into layers, or reuses kept ones, hands them to a tile cache and builds the mesh
 * tiles from that cache. After a successful Build, AddObstacle and RemoveObstacle queue requests
 * on the cache and count them. Drain applies the queued requests by rebuilding the touched tiles,
 * either when enough have piled up or when Flush asks. Flush then tells the caller whether the
 * mesh was touched since the previous Flush.
 */
#include "engine/nav/NavMeshTileCache.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshLayerCache.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

// Limit on stacked layers per tile; RasterizeTileLayers stores the lowest-numbered ones up to this
// count.
constexpr int MaxLayersPerTile = 32;
// Size of the query's node pool. A path search that runs out of nodes ends with a partial path, so
// long routes across many polygons depend on this number.
constexpr int MaxQueryNodes = 4096;
// Detour's 32-bit polygon references share 22 bits between the tile index and the polygon index.
constexpr int TileAndPolyBits = 22;
// With 14 tile bits, 22 - 14 = 8 bits remain for polygons, so a tile can still hold 256 of them.
// The other 10 bits of a reference are its salt, the fewest dtNavMesh::init accepts.
constexpr int MaxTileBits = 14;
// The tile cache queues at most 64 requests and 64 tile rebuilds; each request touches at most 8 tiles
// (a piece of half a tile touches 4 columns, two layers each), so 8 requests fit one rebuild queue.
constexpr int RequestsPerDrain = 8;
// Bounds the work and the obstacle slots one box can ask for, e.g. a grid of 64 x 64 pieces.
constexpr int MaxPiecesPerObstacle = 4096;
constexpr unsigned short WalkableFlag = 1;

// Records Recast's complaints; the build reports them as warnings.
class BuildContext : public rcContext {
public:
    // Logging must be on or rcContext would not call doLog; no code here reads the timers, so they
    // are off.
    BuildContext() : rcContext(true) { enableTimer(false); }

    // Errors and warnings so far. Build keeps the layers for reuse when this is still zero.
    int Complaints() const { return _complaints; }

protected:
    // Progress messages are dropped. The length is clamped at zero because a negative one would
    // turn into a huge size_t.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR || category == RC_LOG_WARNING) {
            ++_complaints;
            Log::Warning("Navigation mesh build: " + std::string(message, static_cast<size_t>(std::max(0, length))));
        }
    }

private:
    int _complaints = 0;
};

// Tile layers are a few kilobytes each, so they are stored as they are.
class PlainCompressor : public dtTileCacheCompressor {
public:
    // dtBuildTileCacheLayer sizes its output buffer with this; a plain copy needs exactly the
    // input size.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }

    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }

    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        // The stored size is the real size here, so one comparison is enough to keep the copy
        // inside the caller's buffer.
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every polygon is plain walkable floor; the default query filter passes polygons with any flag set.
class FloorMeshProcess : public dtTileCacheMeshProcess {
public:
    // Called by the tile cache for every tile it builds, both in Build and after an obstacle
    // change, so rebuilt tiles get the same areas and flags as the first ones.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Replaces the area value carried over from the layers, so all polygons share one
            // traversal cost.
            polyAreas[i] = 0;
            polyFlags[i] = WalkableFlag;
        }
    }
};

// Recast and Detour allocate through their own functions, so each object needs its matching free
// function; the default delete would mismatch the allocator. The same holds for the deleters
// below.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
struct TileCacheDeleter {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// A triangle list with each triangle's footprint (min x, min z, max x, max z), to pick a tile's share.
struct TriangleSoup {
    // Three floats (x, y, z) per vertex, the layout Recast reads.
    std::vector<float> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;
    // Four floats per triangle, in triangle order; filled by ComputeFootprints, which has to run
    // again after the triangles or vertices change because Select indexes this array by triangle.
    std::vector<float> footprints;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }

    // Takes the smallest and largest x and z of the three corners and ignores height. A triangle
    // (0,0,0), (4,1,0), (0,0,2) gives 0, 0, 4, 2.
    void ComputeFootprints() {
        footprints.clear();
        for (size_t t = 0; t < triangles.size(); t += 3) {
            float minX = vertices[static_cast<size_t>(triangles[t]) * 3];
            float minZ = vertices[static_cast<size_t>(triangles[t]) * 3 + 2];
            float maxX = minX, maxZ = minZ;
            for (size_t k = 1; k < 3; ++k) {
                const float x = vertices[static_cast<size_t>(triangles[t + k]) * 3];
                const float z = vertices[static_cast<size_t>(triangles[t + k]) * 3 + 2];
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minZ = std::min(minZ, z);
                maxZ = std::max(maxZ, z);
            }
            footprints.insert(footprints.end(), {minX, minZ, maxX, maxZ});
        }
    }

    // Triangles whose footprint overlaps the box from (minX, minZ) to (maxX, maxZ), in order.
    void Select(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) const {
        // The result replaces what `out` held, so one vector can serve the floor and then the
        // boxes.
        out.clear();
        for (size_t t = 0; t * 3 < triangles.size(); ++t) {
            const float* f = &footprints[t * 4];
            // The comparisons are strict, so a triangle that just touches the tile's edge is kept.
            // Overlap is tested by bounding rectangle, so some selected triangles may still miss
            // the tile; Recast clips them.
            if (f[0] > maxX || f[2] < minX || f[1] > maxZ || f[3] < minZ) continue;
            out.insert(out.end(), triangles.begin() + static_cast<long>(t * 3),
                       triangles.begin() + static_cast<long>(t * 3 + 3));
        }
    }
};

// Appends exactly 8 vertices and 12 triangles per box, in box order. BoxFootprints relies on that
// layout to find each box again. The winding has no effect on walkability, since box triangles are
// rasterised with a null area and their slope is not tested.
TriangleSoup BoxTriangles(const std::vector<NavMeshGeometry::Box>& boxes) {
    // Corners 0 to 3 are the bottom ring and 4 to 7 the top ring, with corner k + 4 above corner k
    // before rotation. The order must match `local` below.
    static constexpr int Faces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                                         {1, 5, 6}, {1, 6, 2}, {2, 6, 7}, {2, 7, 3}, {3, 7, 4}, {3, 4, 0}};
    TriangleSoup soup;
    for (const NavMeshGeometry::Box& box : boxes) {
        // Index of this box's first corner; the face table counts from zero, so each index is
        // shifted by it.
        const int base = soup.VertexCount();
        const Vector3 h = box.size * 0.5f;
        const Vector3 local[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                                  {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
        for (const Vector3& corner : local) {
            const Vector3 world = box.center + box.rotation * corner;
            soup.vertices.insert(soup.vertices.end(), {world.x, world.y, world.z});
        }
        for (const auto& face : Faces) {
            soup.triangles.insert(soup.triangles.end(), {base + face[0], base + face[1], base + face[2]});
        }
    }
    soup.ComputeFootprints();
    return soup;
}

// The outline of a box seen from above (its convex hull, anticlockwise) and its height range.
struct BoxFootprint {
    // All points carry the box's bottom height; rcMarkConvexPolyArea takes the height range as
    // separate arguments.
    std::vector<float> outline; // x, y, z per point
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float bottom = 0, top = 0;
};

// Steps through the soup 24 floats at a time, which is one box of 8 corners. A box without area
// from above yields no entry, so positions in the result need not match positions in the box list.
std::vector<BoxFootprint> BoxFootprints(const TriangleSoup& boxes) {
    std::vector<BoxFootprint> footprints;
    for (size_t first = 0; first + 24 <= boxes.vertices.size(); first += 24) {
        std::vector<glm::vec2> points;
        BoxFootprint footprint;
        footprint.bottom = boxes.vertices[first + 1];
        footprint.top = footprint.bottom;
        for (size_t k = 0; k < 8; ++k) {
            const float* v = &boxes.vertices[first + k * 3];
            points.emplace_back(v[0], v[2]);
            footprint.bottom = std::min(footprint.bottom, v[1]);
            footprint.top = std::max(footprint.top, v[1]);
        }
        // Monotone chain hull of the eight corners.
        std::sort(points.begin(), points.end(),
                  [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        // Positive when o, a, b turn anticlockwise in the (x, z) plane. Zero means collinear or
        // repeated points, and the loop below pops those too: an upright box projects its 8
        // corners onto 4 points, each twice, and the hull ends with 4.
        const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
        };
        std::vector<glm::vec2> hull;
        // The first pass builds one side of the hull in sorted order, the second the other side in
        // reverse. `start` keeps the second pass from popping points of the first.
        for (int pass = 0; pass < 2; ++pass) {
            const size_t start = hull.size();
            for (const glm::vec2 p : points) {
                while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                    hull.pop_back();
                hull.push_back(p);
            }
            // The last point of a side is the first of the other, so it is dropped to avoid a
            // duplicate.
            hull.pop_back();
            std::reverse(points.begin(), points.end());
        }
        // Fewer than three points enclose no area, e.g. a box of zero width seen from above.
        if (hull.size() < 3) continue;
        footprint.minX = footprint.maxX = hull[0].x;
        footprint.minZ = footprint.maxZ = hull[0].y;
        for (const glm::vec2 p : hull) {
            footprint.outline.insert(footprint.outline.end(), {p.x, footprint.bottom, p.y});
            footprint.minX = std::min(footprint.minX, p.x);
            footprint.maxX = std::max(footprint.maxX, p.x);
            footprint.minZ = std::min(footprint.minZ, p.y);
            footprint.maxZ = std::max(footprint.maxZ, p.y);
        }
        footprints.push_back(std::move(footprint));
    }
    return footprints;
}

// Layer data built for the tile cache, freed unless the cache takes it.
struct LayerData {
    unsigned char* data = nullptr;
    int size = 0;
};

// dtFree accepts null, so entries the tile cache took over, whose pointer Build cleared, pass
// through harmlessly. Emptying the list lets this run again on it.
void FreeLayers(std::vector<LayerData>& layers) {
    for (LayerData& layer : layers)
        dtFree(layer.data);
    layers.clear();
}

// Copies the bytes rather than the pointers, since the tile cache later takes ownership of the
// originals. Tile order and layer order are kept.
NavMeshLayerCache::TileLayers BytesOf(const std::vector<std::vector<LayerData>>& tileLayers) {
    NavMeshLayerCache::TileLayers bytes(tileLayers.size());
    for (size_t tile = 0; tile < tileLayers.size(); ++tile) {
        for (const LayerData& layer : tileLayers[tile])
            bytes[tile].emplace_back(layer.data, layer.data + layer.size);
    }
    return bytes;
}

// Layer data as the tile cache takes it over (allocated as Detour allocates what it frees), from kept bytes.
bool LayersFrom(const NavMeshLayerCache::TileLayers& bytes, std::vector<std::vector<LayerData>>& tileLayers) {
    // `tileLayers` must already have a slot for each kept tile; Build compares the two sizes
    // before it calls this.
    for (size_t tile = 0; tile < bytes.size(); ++tile) {
        for (const std::vector<unsigned char>& kept : bytes[tile]) {
            LayerData layer;
            layer.size = static_cast<int>(kept.size());
            layer.data = static_cast<unsigned char*>(dtAlloc(kept.size(), DT_ALLOC_PERM));
            // Layers allocated so far stay in `tileLayers`, where the caller frees them.
            if (layer.data == nullptr) return false;
            std::memcpy(layer.data, kept.data(), kept.size());
            tileLayers[tile].push_back(layer);
        }
    }
    return true;
}

// Voxelises one tile (plus a border, so neighbouring tiles agree at their seam) into tile cache layers.
bool RasterizeTileLayers(rcContext& context, const rcConfig& config, int tx, int ty, const TriangleSoup& floor,
                         const TriangleSoup& boxes, const std::vector<BoxFootprint>& footprints,
                         dtTileCacheCompressor& compressor, std::vector<LayerData>& out) {
    rcConfig tile = config;
    const float tileWorld = static_cast<float>(config.tileSize) * config.cs;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    // Tile indices count from the grid's minimum corner. With 48 cells of 0.25 units a tile is 12
    // units wide; with a border of 4 cells (1 unit) and the grid starting at 0, tile 1 covers 11
    // to 25, which is 56 cells and agrees with the configured width.
    tile.bmin[0] = config.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    tile.bmin[2] = config.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    tile.bmax[0] = config.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    tile.bmax[2] = config.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&context, *solid, tile.width, tile.height, tile.bmin, tile.bmax, tile.cs, tile.ch)) {
        return false;
    }

    // Floor first, then boxes: where a box's span merges with the floor's, the higher top (the box's,
    // unwalkable) decides, so a box blocks the floor under it rather than becoming floor itself.
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    floor.Select(tile.bmin[0], tile.bmin[2], tile.bmax[0], tile.bmax[2], triangles);
    int count = static_cast<int>(triangles.size() / 3);
    // Everything starts unwalkable; rcMarkWalkableTriangles then marks the triangles whose upward
    // normal is within the slope limit, so floor triangles wound to face down stay unwalkable.
    areas.assign(static_cast<size_t>(count), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, tile.walkableSlopeAngle, floor.vertices.data(), floor.VertexCount(),
                            triangles.data(), count, areas.data());
    // A tile without floor triangles is no error; it may lie in a gap of the world and end up with
    // no layers.
    if (count > 0 && !rcRasterizeTriangles(&context, floor.vertices.data(), floor.VertexCount(), triangles.data(),
                                           areas.data(), count, *solid, tile.walkableClimb)) {
        return false;
    }
    boxes.Select(tile.bmin[0], tile.bmin[2], tile.bmax[0], tile.bmax[2], triangles);
    count = static_cast<int>(triangles.size() / 3);
    // Left at the null area on purpose: box tops are obstacles, not places to stand.
    areas.assign(static_cast<size_t>(count), RC_NULL_AREA);
    if (count > 0 && !rcRasterizeTriangles(&context, boxes.vertices.data(), boxes.VertexCount(), triangles.data(),
                                           areas.data(), count, *solid, tile.walkableClimb)) {
        return false;
    }

    // This filter has to come first. It can turn an unwalkable span walkable when it rises no more
    // than a step above walkable ground, while the next two take walkability away at ledges and
    // under low ceilings; run later, it could undo their work.
    rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb, *solid, *compact)) {
        return false;
    }
    // The compact heightfield holds its own data, so the larger one is released before the layers
    // are built.
    solid.reset();
    // A box lower than a step merges with the floor into walkable ground; its footprint is cleared
    // explicitly so every box blocks.
    for (const BoxFootprint& footprint : footprints) {
        if (footprint.maxX < tile.bmin[0] || footprint.minX > tile.bmax[0] || footprint.maxZ < tile.bmin[2] ||
            footprint.minZ > tile.bmax[2]) {
            continue;
        }
        // Voxels may stick out past the box, so the cleared range extends one voxel above its top
        // and one step below its bottom. The climb is counted in voxels and is multiplied back to
        // units: with 2 voxels of 0.2, a box from 0 to 0.3 clears spans from -0.4 to 0.5.
        rcMarkConvexPolyArea(&context, footprint.outline.data(), static_cast<int>(footprint.outline.size() / 3),
                             footprint.bottom - config.walkableClimb * config.ch, footprint.top + config.ch,
                             RC_NULL_AREA, *compact);
    }
    // Comes after the boxes are cleared, so the agent's radius is kept free around them as well as
    // along walls and edges.
    if (!rcErodeWalkableArea(&context, tile.walkableRadius, *compact)) return false;

    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    // Passing the border size makes Recast cut the border off again, so stored layers cover the
    // bare tile.
    if (!layers || !rcBuildHeightfieldLayers(&context, *compact, tile.borderSize, tile.walkableHeight, *layers)) {
        return false;
    }
    const int layerCount = std::min(layers->nlayers, MaxLayersPerTile);
    for (int i = 0; i < layerCount; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        // The tile cache calls the second ground axis y, so `ty` and `miny`/`maxy` run along world
        // z.
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The cell counts fit a byte because Build refuses tiles wider than 255 cells, border
        // included.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        LayerData built;
        // Allocates `built.data` with Detour's allocator. Once pushed to `out` it belongs to the
        // caller, also when a later layer or tile fails.
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &built.data, &built.size))) {
            return false;
        }
        out.push_back(built);
    }
    return true;
}

} // namespace

struct NavMeshTileCache::Impl {
    PlainCompressor compressor;
    dtTileCacheAlloc allocator;
    FloorMeshProcess meshProcess;
    // Declared after the helpers it points to, so it is freed before them.
    std::unique_ptr<dtTileCache, TileCacheDeleter> tileCache;
    // The query points into the mesh. Members are destroyed in reverse order, so the query goes
    // first.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    // Edge length of a tile in world units, set by Build; AddObstacle cuts boxes into pieces of at
    // most half of it.
    float tileWorldSize = 0.0f;
};

NavMeshTileCache::NavMeshTileCache() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying an Impl needs its complete type.
NavMeshTileCache::~NavMeshTileCache() = default;

// The pointer is not checked, and the next Build destroys the object, so a reference must not be
// held across it.
dtNavMesh& NavMeshTileCache::navMesh() const {
    return *_impl->navMesh;
}
dtNavMeshQuery& NavMeshTileCache::query() const {
    return *_impl->query;
}

// Each failure logs a warning and returns false. The old Impl is replaced before anything is
// checked, so a failed Build does not leave the earlier mesh in use, and obstacle references
// handed out before belong to a cache that is gone.
bool NavMeshTileCache::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    _settings = settings;
    _impl = std::make_unique<Impl>();
    // The counters describe requests to the old cache and would make the first Flush report a
    // change to the new one.
    _requestsSinceDrain = 0;
    _changedSinceFlush = false;

    TriangleSoup floor;
    floor.vertices = geometry.Vertices();
    floor.triangles = geometry.Triangles();
    floor.ComputeFootprints();
    const TriangleSoup boxes = BoxTriangles(geometry.Boxes());
    const std::vector<BoxFootprint> footprints = BoxFootprints(boxes);

    float bmin[3], bmax[3];
    // rcCalcBounds starts from the first vertex, so the floor must have at least one; boxes are
    // optional and therefore tested first.
    rcCalcBounds(floor.vertices.data(), floor.VertexCount(), bmin, bmax);
    if (boxes.VertexCount() > 0) {
        float boxMin[3], boxMax[3];
        rcCalcBounds(boxes.vertices.data(), boxes.VertexCount(), boxMin, boxMax);
        dtVmin(bmin, boxMin);
        dtVmax(bmax, boxMax);
    }
    // Recast puts a surface on the top of the voxel it falls in; starting the grid half a voxel below the
    // lowest floor puts floors at the usual authored heights mid-voxel, so the mesh lies exactly half a
    // voxel above them (NavMeshSystem takes that half voxel off what it reports).
    bmin[1] -= settings.cellHeight * 0.5f;
    bmax[1] += settings.agentHeight;

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the voxel agent is no smaller and no
    // better at climbing than the real one. With cells 0.25 high and 0.3 wide, a height of 1.8
    // gives 8, a climb of 0.6 gives 2 and a radius of 0.5 gives 2.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxSimplificationError = settings.edgeMaxError;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = settings.tileSizeCells;
    // Erosion eats inward from the edge by the radius, so the border must be wider than that or
    // seams would be eroded. A radius of 2 cells gives a border of 5, and a 48-cell tile becomes
    // 58 wide.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.tileSize + config.borderSize * 2;
    rcVcopy(config.bmin, bmin);
    rcVcopy(config.bmax, bmax);
    // Layer headers store cell counts in single bytes. Width and height are equal, so one test
    // covers both.
    if (config.width > 255) {
        Log::Warning("Navigation mesh build: a tile of " + std::to_string(config.tileSize) +
                     " cells plus its border exceeds 255 cells; lower tileSizeCells or raise cellSize");
        return false;
    }

    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(bmin, bmax, config.cs, &gridWidth, &gridHeight);
    // Division rounded up, so a partly filled last tile counts: 100 cells in tiles of 48 give (100
    // + 47) / 48 = 3.
    const int tilesX = std::max(1, (gridWidth + config.tileSize - 1) / config.tileSize);
    const int tilesZ = std::max(1, (gridHeight + config.tileSize - 1) / config.tileSize);
    if (static_cast<long>(tilesX) * tilesZ > (1L << MaxTileBits)) {
        Log::Warning("Navigation mesh build: the world needs " + std::to_string(tilesX) + " x " +
                     std::to_string(tilesZ) + " tiles, more than " + std::to_string(1 << MaxTileBits) +
                     "; raise tileSizeCells or cellSize");
        return false;
    }

    BuildContext context;
    // One list per tile, row by row: tile (tx, ty) is at ty * tilesX + tx. Kept layers use the
    // same order.
    std::vector<std::vector<LayerData>> tileLayers(static_cast<size_t>(tilesX * tilesZ));
    const auto freeAll = [&] {
        for (auto& layers : tileLayers)
            FreeLayers(layers);
    };
    bool rasterized = true;
    NavMeshLayerCache::TileLayers kept;
    // Kept layers are used when their tile count fits this grid; otherwise the tiles are voxelised
    // afresh.
    if (NavMeshLayerCache::Find(geometry, settings, kept) && kept.size() == tileLayers.size()) {
        rasterized = LayersFrom(kept, tileLayers);
    } else {
        for (int ty = 0; ty < tilesZ && rasterized; ++ty) {
            for (int tx = 0; tx < tilesX && rasterized; ++tx) {
                rasterized = RasterizeTileLayers(context, config, tx, ty, floor, boxes, footprints, _impl->compressor,
                                                 tileLayers[static_cast<size_t>(ty * tilesX + tx)]);
            }
        }
        // Kept only when Recast had nothing to say, so that a build from kept layers warns of nothing either.
        if (rasterized && context.Complaints() == 0) NavMeshLayerCache::Keep(geometry, settings, BytesOf(tileLayers));
    }
    int layerTotal = 0;
    for (const auto& layers : tileLayers)
        layerTotal += static_cast<int>(layers.size());
    if (!rasterized) {
        freeAll();
        Log::Warning("Navigation mesh build: Recast could not voxelise the geometry");
        return false;
    }
    // Nothing needs freeing here, since no tile holds a layer.
    if (layerTotal == 0) {
        Log::Warning("Navigation mesh build: no walkable floor (too steep, too low a ceiling, or too narrow)");
        return false;
    }

    // Each layer becomes a mesh tile of its own, so layers are counted, not grid tiles. 100 layers
    // round up to 128, which takes 7 bits and leaves 15, or 32768 polygons per tile.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(layerTotal))));
    if (tileBits > MaxTileBits) {
        freeAll();
        Log::Warning("Navigation mesh build: " + std::to_string(layerTotal) +
                     " tile layers are too many; raise tileSizeCells or cellSize");
        return false;
    }
    const int polyBits = TileAndPolyBits - tileBits;

    // Unlike `config`, these take agent height, radius and climb in world units. The origin must
    // be the same `bmin` the tiles were voxelised from, or obstacles would be carved in the wrong
    // place.
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, bmin);
    cacheParams.cs = config.cs;
    cacheParams.ch = config.ch;
    cacheParams.width = config.tileSize;
    cacheParams.height = config.tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = settings.edgeMaxError;
    // An exact fit: tiles are added below and at no later point.
    cacheParams.maxTiles = layerTotal;
    cacheParams.maxObstacles = settings.maxObstacles;
    _impl->tileCache.reset(dtAllocTileCache());
    if (!_impl->tileCache || dtStatusFailed(_impl->tileCache->init(&cacheParams, &_impl->allocator, &_impl->compressor,
                                                                   &_impl->meshProcess))) {
        freeAll();
        Log::Warning("Navigation mesh build: the tile cache could not be set up");
        return false;
    }

    // Origin and tile size must match the tile cache, which places its tiles into this mesh by the
    // same indices.
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = static_cast<float>(config.tileSize) * config.cs;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    _impl->navMesh.reset(dtAllocNavMesh());
    if (!_impl->navMesh || dtStatusFailed(_impl->navMesh->init(&meshParams))) {
        freeAll();
        Log::Warning("Navigation mesh build: the navigation mesh could not be set up");
        return false;
    }
    _impl->query.reset(dtAllocNavMeshQuery());
    if (!_impl->query || dtStatusFailed(_impl->query->init(_impl->navMesh.get(), MaxQueryNodes))) {
        freeAll();
        Log::Warning("Navigation mesh build: the mesh query could not be set up");
        return false;
    }
    _impl->tileWorldSize = meshParams.tileWidth;

    // After the first failure no more layers are offered, and those not taken keep their pointer
    // so that freeAll releases them.
    bool added = true;
    for (auto& layers : tileLayers) {
        for (LayerData& layer : layers) {
            if (added && dtStatusSucceed(
                             _impl->tileCache->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                layer.data = nullptr; // owned by the tile cache now
            } else {
                added = false;
            }
        }
    }
    freeAll();
    if (!added) {
        Log::Warning("Navigation mesh build: a tile layer could not be stored");
        return false;
    }
    // Runs once all layers are stored, and builds every layer in a column. Without this pass the
    // mesh would stay empty until an obstacle touched a tile.
    for (int ty = 0; ty < tilesZ; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            if (dtStatusFailed(_impl->tileCache->buildNavMeshTilesAt(tx, ty, _impl->navMesh.get()))) {
                Log::Warning("Navigation mesh build: tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                             ") could not be built");
                return false;
            }
        }
    }
    return true;
}

// Queues the carving and appends one reference per piece to `pieces`, which the caller needs for
// RemoveObstacle. When it returns false partway, the pieces added until then are in the list and
// still queued.
bool NavMeshTileCache::AddObstacle(const ObstacleBox& box, std::vector<uint32_t>& pieces) {
    if (!_impl->tileCache) return false;
    // Widened by the agent radius, as the floor is eroded by it along walls; reaching down past the
    // floor so the floor's voxels lie inside it even when the box rests exactly on the floor.
    const float radius = _settings.agentRadius;
    const float halfX = box.halfExtents.x + radius;
    const float halfZ = box.halfExtents.z + radius;
    const float top = box.center.y + box.halfExtents.y;
    const float bottom = box.center.y - box.halfExtents.y - _settings.agentMaxClimb - 2.0f * _settings.cellHeight;
    // Recentred because the box grew downwards only. A centre at 1 with half height 1, climb 0.4
    // and cells of 0.2 gives top 2 and bottom -0.8, so centre 0.6 and half height 1.4.
    const float centerY = (top + bottom) * 0.5f;
    const float halfY = (top - bottom) * 0.5f;

    // The tile cache records at most 8 touched tiles per obstacle, so long boxes go in half-tile pieces.
    const float maxPiece = _impl->tileWorldSize * 0.5f;
    // With tiles of 12 units a piece may be 6 long, so a box with halfX 10 needs ceil(20 / 6) = 4
    // pieces of half length 2.5, centred at -7.5, -2.5, 2.5 and 7.5.
    const int countX = std::max(1, static_cast<int>(std::ceil(2.0f * halfX / maxPiece)));
    const int countZ = std::max(1, static_cast<int>(std::ceil(2.0f * halfZ / maxPiece)));
    // Tested before the first request, so a refused box leaves nothing queued.
    if (static_cast<long>(countX) * countZ > MaxPiecesPerObstacle) {
        Log::Warning("NavMeshObstacle: a box " + std::to_string(2.0f * halfX) + " x " + std::to_string(2.0f * halfZ) +
                     " units is too large to carve");
        return false;
    }
    // Piece offsets are laid out along the box's own axes and then turned about its centre; each
    // piece gets the same yaw, so together they tile the widened box.
    const Quaternion turn = AngleAxis(box.yawRadians * Rad2Deg, Up());
    const float pieceX = halfX / static_cast<float>(countX);
    const float pieceZ = halfZ / static_cast<float>(countZ);
    for (int iz = 0; iz < countZ; ++iz) {
        for (int ix = 0; ix < countX; ++ix) {
            const Vector3 offset(-halfX + (2.0f * static_cast<float>(ix) + 1.0f) * pieceX, 0.0f,
                                 -halfZ + (2.0f * static_cast<float>(iz) + 1.0f) * pieceZ);
            Vector3 center = box.center + turn * offset;
            center.y = centerY;
            const float halfExtents[3] = {pieceX, halfY, pieceZ};
            dtObstacleRef ref = 0;
            // Every piece takes one of the maxObstacles slots, so a long box can use up many.
            const dtStatus status =
                _impl->tileCache->addBoxObstacle(glm::value_ptr(center), halfExtents, box.yawRadians, &ref);
            if (dtStatusFailed(status)) {
                Log::Warning("NavMeshObstacle: no room for more carving boxes (maxObstacles = " +
                             std::to_string(_settings.maxObstacles) + ")");
                return false;
            }
            pieces.push_back(ref);
            // May drain in the middle of a box: starting from zero, 20 pieces are drained after 8
            // and 16, and the last 4 wait for the next drain.
            CountRequest();
        }
    }
    return true;
}

// Queues the removals; the floor comes back when the requests are drained. Removals the cache
// refuses are not counted.
void NavMeshTileCache::RemoveObstacle(const std::vector<uint32_t>& pieces) {
    if (!_impl->tileCache) return;
    for (const uint32_t ref : pieces) {
        if (dtStatusSucceed(_impl->tileCache->removeObstacle(ref))) CountRequest();
    }
}

void NavMeshTileCache::CountRequest() {
    if (++_requestsSinceDrain >= RequestsPerDrain) Drain();
}

// Runs the tile cache until it has no requests or rebuilds left. The result says whether requests
// were waiting, not whether each rebuild succeeded.
bool NavMeshTileCache::Drain() {
    if (!_impl->tileCache) return false;
    const bool hadRequests = _requestsSinceDrain > 0;
    _requestsSinceDrain = 0;
    // Each update rebuilds one tile; the bound only guards against a cache that never settles.
    bool upToDate = false;
    // A full batch is 8 requests of at most 8 tiles, so about 64 updates, far below the bound. A
    // failed tile is reported and the loop carries on with the others.
    for (int i = 0; i < 4096 && !upToDate; ++i) {
        if (dtStatusFailed(_impl->tileCache->update(0.0f, _impl->navMesh.get(), &upToDate))) {
            Log::Warning("NavMeshObstacle: a tile of the navigation mesh could not be rebuilt");
        }
    }
    // Accumulated rather than assigned, because CountRequest ignores Drain's result and a later
    // drain with nothing queued must not erase the news.
    _changedSinceFlush = _changedSinceFlush || hadRequests;
    return hadRequests;
}

// Reports drains made earlier by CountRequest too: after exactly 8 requests the drain here finds
// nothing to do, yet the result is true. Reading the flag resets it.
bool NavMeshTileCache::Flush() {
    Drain();
    const bool changed = _changedSinceFlush;
    _changedSinceFlush = false;
    return changed;
}

} // namespace engine
