#pragma once

#include "engine/render/MeshLibrary.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

/// What a game window draws with: the meshes MeshRenderers name and the pictures Images name.
struct WindowAssets {
    MeshLibrary meshes;
    SpriteLibrary sprites;
};

} // namespace engine
