#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class ParticleSystem;

/// One particle to draw: a camera-facing square.
struct Billboard {
    Vector3 centre;
    float size;    ///< world units, edge length
    Vector4 colour;
};

/// Particles computed from a ParticleSystem's state alone, so no simulation has to be kept: the
/// k-th particle since Play was emitted at k / emissionRate seconds, flies in a direction hashed
/// from k and its system, fades and shrinks over its lifetime. A field's i-th particle starts at a
/// hashed world place and drifts in a hashed direction, wrapped into the box round the object.
class ParticleBillboards {
public:
    /// Upper bound of particles one system shows at a time (keeps drawing cheap).
    static constexpr int MaxPerSystem = 256;

    /// Appends the particles alive now for `system` (at its object's world position) to `out`.
    static void Collect(const ParticleSystem& system, std::vector<Billboard>& out);

private:
    static void CollectField(const ParticleSystem& system, std::vector<Billboard>& out);
};

} // namespace engine
