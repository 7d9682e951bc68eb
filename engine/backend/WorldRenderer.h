#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

struct CameraPose;
class GpuMesh;
class MeshLibrary;
class RenderRegistry;
class Scene;
class ShaderProgram;
struct WorldLook;

/// Draws the 3D scene: every visible MeshRenderer with its object's world matrix and material
/// colour, LineRenderers as camera-facing strips, particles as billboards, lit and fogged as the
/// scene's RenderSettings say, through CameraSystem's view pose. Needs a current context for its
/// whole life.
class WorldRenderer {
public:
    /// Builds the shaders; meshes are uploaded on first use. Null with `error` on a driver failure.
    /// `meshes` must outlive the renderer.
    static std::unique_ptr<WorldRenderer> Create(const MeshLibrary& meshes, std::string& error);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// Clears the bound framebuffer to the water colour and draws the scene into its
    /// `width` x `height` pixels over the water's backdrop. Without a camera only the water shows. A renderer naming an
    /// unknown mesh is drawn as a box and warned about once.
    void Draw(Scene& scene, int width, int height);

private:
    // A mesh uploaded under the name renderers ask for (an unknown name gets the box).
    using Uploaded = std::pair<const std::string, std::unique_ptr<GpuMesh>>;
    struct Uniforms;
    struct Buffers;

    explicit WorldRenderer(const MeshLibrary& meshes);
    const Uploaded& MeshFor(const std::string& name);
    /// The renderers' meshes, found by name only when the scene's drawables or their mesh names change.
    void ResolveMeshes(const RenderRegistry& registry);
    void DrawBackdrop(const WorldLook& look, const Matrix4& viewProjection);
    void DrawMeshes(const RenderRegistry& registry, const WorldLook& look, float timeSeconds,
                    const Matrix4& viewProjection, const CameraPose& pose);
    void DrawStream(const RenderRegistry& registry, const WorldLook& look, const Matrix4& viewProjection,
                    const CameraPose& pose);

    const MeshLibrary& _meshes;
    std::unique_ptr<ShaderProgram> _lit;
    std::unique_ptr<ShaderProgram> _flat;
    std::unique_ptr<ShaderProgram> _backdrop;
    std::unique_ptr<Uniforms> _uniforms; ///< the programs' uniform locations, looked up once
    unsigned _emptyArray = 0;   ///< vertex array without attributes, for the full-screen backdrop
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> _uploaded;
    std::unordered_set<std::string> _warnedMissing;
    unsigned _streamArray = 0;  ///< vertex array for lines and particles, refilled every frame
    unsigned _streamBuffer = 0;

    // Kept from frame to frame, so that a steady frame allocates nothing.
    std::vector<const Uploaded*> _meshOf; ///< per entry of the registry's mesh renderers
    uint64_t _resolvedGeneration = UINT64_MAX;
    std::unique_ptr<Buffers> _buffers; ///< the frame's draw lists and streamed vertices
};

} // namespace engine
