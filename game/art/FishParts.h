#pragma once

#include "engine/render/MeshBuilder.h"

#include <vector>

// Pieces the fish kinds are built from: lofted bodies, eyes, fins and tails, and colour mixing.
// Object units, nose toward +z, up +y; a fish fits about a unit box around its origin.
namespace game::art {

inline const engine::Vector4 EyeWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const engine::Vector4 Pupil(0.03f, 0.03f, 0.05f, 1.0f);
inline const engine::Vector4 Black(0.05f, 0.05f, 0.07f, 1.0f);
inline const engine::Matrix4 Identity(1.0f);

/// Rings of a fish body from `front` to `back` (z), widest a third of the way back, narrowing to a
/// tail stalk of `stalk` times its girth, and closed at both ends.
std::vector<engine::LoftRing> BodyRings(float front, float back, float halfWidth, float halfHeight,
                                        float stalk = 0.18f);
/// A pair of eyes, one at `right` and its mirror image at -x.
void Eyes(engine::MeshBuilder& b, engine::Vector3 right, float size);
/// A pair of side fins, from a root at `root` (and its mirror) sweeping out to `tip` and back.
void SideFins(engine::MeshBuilder& b, engine::Vector3 root, engine::Vector3 tip, float rootLength,
              engine::Vector4 colour);
/// A fan of a tail from its root at `rootZ`: `blades` triangles between heights +-`spread`.
void FanTail(engine::MeshBuilder& b, float rootZ, float length, float spread, int blades, engine::Vector4 inner,
             engine::Vector4 outer);
/// A forked tail: an upper and a lower lobe from the root at `rootZ`.
void ForkedTail(engine::MeshBuilder& b, float rootZ, float length, float spread, engine::Vector4 colour);
/// The colours of the two ends mixed by `t` (clamped to 0..1); the alpha stays the first's exactly.
engine::Vector4 Mix(engine::Vector4 a, engine::Vector4 b, float t);

} // namespace game::art
