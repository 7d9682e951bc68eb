#pragma once

#include "engine/render/MeshData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Meshes found by name, for MeshRenderer::mesh. It starts with the engine's primitives, each
/// about a unit box around its origin: "box" and "cube" (unit cube), "sphere" (radius 0.5),
/// "cylinder", "cone", "plane" (flat unit square in xz) and "ring" (a thin torus flat in xz,
/// radius 0.5). A game adds its own shapes with Add.
class MeshLibrary {
public:
    MeshLibrary();

    /// Adds `mesh` under `name`, replacing any mesh of that name.
    void Add(std::string name, MeshData mesh);
    /// The mesh called `name`, or null when there is none.
    const MeshData* Find(std::string_view name) const;
    /// Every name, sorted.
    std::vector<std::string> Names() const;

    /// The names the library starts with.
    static const std::vector<std::string_view>& PrimitiveNames();

private:
    std::map<std::string, MeshData, std::less<>> _meshes;
};

} // namespace engine
