#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

/// A polyline through world points (a beam, a rope), drawn while enabled and active.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions; ///< world points, in drawing order
    float width = 0.1f;             ///< world units
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Resizes the point list; new points are at the origin. Negative counts clear it.
    void SetPositionCount(int count);
    /// Sets point `index`; an index outside [0, PositionCount()) asserts and is ignored.
    void SetPosition(int index, Vector3 worldPoint);
    /// Point `index`, or zero (with an assertion) outside the list.
    Vector3 GetPosition(int index) const;
    /// Replaces every point.
    void SetPositions(const std::vector<Vector3>& worldPoints) { positions = worldPoints; }

    /// Lists it with the scene's RenderRegistry, and takes it off again.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace engine
