#pragma once

#include "engine/audio/ClipLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

/// What a game window draws and plays with: the meshes MeshRenderers name, the pictures Images
/// name and the sounds AudioSources name.
struct WindowAssets {
    MeshLibrary meshes;
    SpriteLibrary sprites;
    ClipLibrary clips;
};

} // namespace engine
