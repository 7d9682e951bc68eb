/*
 * Computes a mesh's bounding box from its vertex positions alone, so vertices that no index uses
 * count too.
 */
#include "engine/render/MeshData.h"

namespace engine {

void MeshData::Bounds(Vector3& min, Vector3& max) const {
    if (positions.empty()) {
        min = max = Vector3(0.0f);
        return;
    }
    min = max = positions.front();
    for (const Vector3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

} // namespace engine
