#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A box that cuts a hole in the navigation mesh while its object is active and the component enabled:
/// a closed wall. Disabling, deactivating or destroying it stops the carving, and paths and agents pass
/// again. The box is `center` and `size` in the object's local units, scaled by the transform's lossy
/// scale and turned by its yaw (pitch and roll are ignored); it is widened by the mesh's agent radius.
/// Moving or resizing it re-carves. Changes apply in the navigation system's next update.
class NavMeshObstacle : public Component {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    bool _registered = false;
};

} // namespace engine
