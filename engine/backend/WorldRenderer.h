#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class GpuMesh;
class MeshLibrary;
class Scene;
class ShaderProgram;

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
    explicit WorldRenderer(const MeshLibrary& meshes);
    const GpuMesh& MeshFor(const std::string& name);

    const MeshLibrary& _meshes;
    std::unique_ptr<ShaderProgram> _lit;
    std::unique_ptr<ShaderProgram> _flat;
    std::unique_ptr<ShaderProgram> _backdrop;
    unsigned _emptyArray = 0;   ///< vertex array without attributes, for the full-screen backdrop
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> _uploaded;
    std::unordered_set<std::string> _warnedMissing;
    unsigned _streamArray = 0;  ///< vertex array for lines and particles, refilled every frame
    unsigned _streamBuffer = 0;
};

} // namespace engine
