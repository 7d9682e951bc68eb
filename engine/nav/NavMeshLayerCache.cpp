#include "engine/nav/NavMeshLayerCache.h"

#include "engine/nav/NavMeshGeometry.h"

#include <cstring>
#include <list>
#include <mutex>

namespace engine {
namespace {

// The shipped world's layers take about a megabyte; a test suite builds a handful of different worlds.
constexpr size_t MaxKept = 4;

// Compared byte for byte, so neither may hold padding.
static_assert(sizeof(NavMeshBuildSettings) == 10 * sizeof(float));
static_assert(sizeof(NavMeshGeometry::Box) == 10 * sizeof(float));

struct Kept {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<NavMeshGeometry::Box> boxes;
    NavMeshBuildSettings settings;
    NavMeshLayerCache::TileLayers layers;
};

// Bit for bit: a zero's sign or a NaN's payload may voxelise differently.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool IsFor(const Kept& kept, const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    return std::memcmp(&kept.settings, &settings, sizeof(settings)) == 0 &&
           SameBytes(kept.vertices, geometry.Vertices()) && SameBytes(kept.triangles, geometry.Triangles()) &&
           SameBytes(kept.boxes, geometry.Boxes());
}

std::mutex keptLock;
std::list<Kept> keptLayers; // the one used last first

} // namespace

bool NavMeshLayerCache::Find(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             TileLayers& layers) {
    const std::lock_guard<std::mutex> hold(keptLock);
    for (auto it = keptLayers.begin(); it != keptLayers.end(); ++it) {
        if (!IsFor(*it, geometry, settings)) continue;
        keptLayers.splice(keptLayers.begin(), keptLayers, it);
        layers = keptLayers.front().layers;
        return true;
    }
    return false;
}

void NavMeshLayerCache::Keep(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, TileLayers layers) {
    const std::lock_guard<std::mutex> hold(keptLock);
    std::erase_if(keptLayers, [&](const Kept& kept) { return IsFor(kept, geometry, settings); });
    keptLayers.push_front({geometry.Vertices(), geometry.Triangles(), geometry.Boxes(), settings, std::move(layers)});
    if (keptLayers.size() > MaxKept) keptLayers.pop_back();
}

} // namespace engine
