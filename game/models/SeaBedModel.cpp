/*
 * Finds the floor height by scanning the patches in the order they were added.
 */
#include "game/models/SeaBedModel.h"

namespace game {

void SeaBedModel::AddPatch(engine::Vector2 min, engine::Vector2 max, float baseHeight, float relief,
                           const art::SeaFloor& shape) {
    _patches.push_back({min, max, baseHeight, relief, shape});
}

float SeaBedModel::HeightAt(float x, float z) const {
    for (const Patch& patch : _patches) {
        // Edges count as inside, so on a shared edge the earlier patch answers.
        if (x < patch.min.x || x > patch.max.x || z < patch.min.y || z > patch.max.y) continue;
        const engine::Vector2 size = patch.max - patch.min;
        // From -0.5 to 0.5: x = 15 in a patch from 10 to 30 gives -0.25.
        const float u = (x - patch.min.x) / size.x - 0.5f;
        const float v = (z - patch.min.y) / size.y - 0.5f;
        return patch.baseHeight + patch.relief * patch.shape.Height(u, v);
    }
    return _patches.empty() ? 0.0f : _patches.front().baseHeight;
}

} // namespace game
