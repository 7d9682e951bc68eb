/*
 * Draws one frame of the scene in layers: a clear to the water colour, a full-screen backdrop,
 * opaque meshes, see-through meshes, then one stream of lines and particles. Create compiles three
 * programs, looks up their uniform locations once and sets up the vertex arrays; Draw then passes
 * the same view-projection matrix to each layer. The layers share OpenGL state and rely on their
 * order: the backdrop hands depth writing back switched on, and the mesh pass leaves blending and
 * depth testing on and depth writing off for the stream. Uploaded meshes, resolved mesh pointers
 * and the vertex lists stay in the renderer between frames.
 */
#include "engine/backend/WorldRenderer.h"

#include "engine/backend/GpuMesh.h"
#include "engine/backend/ParticleBillboards.h"
#include "engine/backend/ShaderProgram.h"
#include "engine/backend/WorldShaders.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Nine packed floats, 36 bytes a vertex. The fields feed attributes 0, 1 and 2 in this order, so a
// change here needs the same change in the attribute setup in Create.
struct StreamVertex {
    float position[3];
    float corner[2];
    float colour[4];
};

// One mesh to draw this frame. The pointers are borrowed from the registry and the upload cache,
// so an entry is good only until the lists are cleared and refilled. The distance is the centre's
// depth along the view direction, not its straight-line distance from the eye.
struct MeshDraw {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    Matrix4 model;
    float distance;
};

void Push(std::vector<StreamVertex>& out, Vector3 p, Vector2 corner, Vector4 c) {
    out.push_back({{p.x, p.y, p.z}, {corner.x, corner.y}, {c.x, c.y, c.z, c.w}});
}

// Writes two triangles, a b c and a c d, as six unindexed vertices. A solid quad has (2, 2) at all
// four corners, so the interpolated value stays constant and outside the -1 to 1 range a
// billboard's corners span; that tells lines from particles in the shared program.
void PushQuad(std::vector<StreamVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector4 colour,
              bool solid) {
    // a b c d go round the quad; corners are the billboard's disc coordinates.
    Vector2 ca = solid ? Vector2(2.0f) : Vector2(-1, -1);
    Vector2 cb = solid ? Vector2(2.0f) : Vector2(1, -1);
    Vector2 cc = solid ? Vector2(2.0f) : Vector2(1, 1);
    Vector2 cd = solid ? Vector2(2.0f) : Vector2(-1, 1);
    Push(out, a, ca, colour);
    Push(out, b, cb, colour);
    Push(out, c, cc, colour);
    Push(out, a, ca, colour);
    Push(out, c, cc, colour);
    Push(out, d, cd, colour);
}

// The uniforms the lit and the flat program share: the water the world is seen through.
struct WaterUniforms {
    int cameraPosition, shallowWater, deepWater, surfaceHeight, deepHeight, fogDensity, tint;

    explicit WaterUniforms(const ShaderProgram& p)
        : cameraPosition(p.Uniform("uCameraPosition")), shallowWater(p.Uniform("uShallowWater")),
          deepWater(p.Uniform("uDeepWater")), surfaceHeight(p.Uniform("uSurfaceHeight")),
          deepHeight(p.Uniform("uDeepHeight")), fogDensity(p.Uniform("uFogDensity")), tint(p.Uniform("uTint")) {}

    // Works on the program that is current, so callers call Use on the same program first.
    void Set(const ShaderProgram& p, const WorldLook& look, Vector3 eye) const {
        p.Set(cameraPosition, eye);
        p.Set(shallowWater, look.shallowWater);
        p.Set(deepWater, look.deepWater);
        p.Set(surfaceHeight, look.surfaceHeight);
        p.Set(deepHeight, look.deepHeight);
        p.Set(fogDensity, look.fogDensity);
        p.Set(tint, look.tint);
    }
};

struct LitUniforms {
    WaterUniforms water;
    int viewProjection, lightDirection, lightColour, ambientColour, time, caustics;
    int model, normalMatrix, materialColour, sway, glow;

    explicit LitUniforms(const ShaderProgram& p)
        : water(p), viewProjection(p.Uniform("uViewProjection")), lightDirection(p.Uniform("uLightDirection")),
          lightColour(p.Uniform("uLightColour")), ambientColour(p.Uniform("uAmbientColour")), time(p.Uniform("uTime")),
          caustics(p.Uniform("uCaustics")), model(p.Uniform("uModel")), normalMatrix(p.Uniform("uNormalMatrix")),
          materialColour(p.Uniform("uMaterialColour")), sway(p.Uniform("uSway")), glow(p.Uniform("uGlow")) {}
};

struct FlatUniforms {
    WaterUniforms water;
    int viewProjection;

    explicit FlatUniforms(const ShaderProgram& p) : water(p), viewProjection(p.Uniform("uViewProjection")) {}
};

struct BackdropUniforms {
    int inverseViewProjection, shallowWater, deepWater, lightColour, lightDirection;

    explicit BackdropUniforms(const ShaderProgram& p)
        : inverseViewProjection(p.Uniform("uInverseViewProjection")), shallowWater(p.Uniform("uShallowWater")),
          deepWater(p.Uniform("uDeepWater")), lightColour(p.Uniform("uLightColour")),
          lightDirection(p.Uniform("uLightDirection")) {}
};

} // namespace

// Holds plain locations and keeps no reference to the programs; the constructors need them linked,
// which is why Create fills this last.
struct WorldRenderer::Uniforms {
    LitUniforms lit;
    FlatUniforms flat;
    BackdropUniforms backdrop;
};

struct WorldRenderer::Buffers {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> blended;
    std::vector<Billboard> particles;
    std::vector<StreamVertex> stream;
};

// A failure at any program returns at once, and the half-built renderer releases what it has so
// far. OpenGL arrays and buffers come only after all three programs exist.
std::unique_ptr<WorldRenderer> WorldRenderer::Create(const MeshLibrary& meshes, std::string& error) {
    std::unique_ptr<WorldRenderer> renderer(new WorldRenderer(meshes));
    // The water functions are spliced between head and main, so the lit and flat programs compute
    // the water from one source. The named string keeps the text alive while its c_str pointer is
    // in use.
    std::string litFragment = std::string(shaders::LitFragmentHead) + shaders::WaterFunctions + shaders::LitFragmentMain;
    renderer->_lit = ShaderProgram::Create(shaders::LitVertex, litFragment.c_str(), error);
    if (!renderer->_lit) return nullptr;
    std::string flatFragment =
        std::string(shaders::FlatFragmentHead) + shaders::WaterFunctions + shaders::FlatFragmentMain;
    renderer->_flat = ShaderProgram::Create(shaders::FlatVertex, flatFragment.c_str(), error);
    if (!renderer->_flat) return nullptr;
    renderer->_backdrop = ShaderProgram::Create(shaders::BackdropVertex, shaders::BackdropFragment, error);
    if (!renderer->_backdrop) return nullptr;
    renderer->_uniforms = std::make_unique<Uniforms>(
        Uniforms{LitUniforms(*renderer->_lit), FlatUniforms(*renderer->_flat), BackdropUniforms(*renderer->_backdrop)});
    // A core profile context refuses to draw without a bound vertex array, even when no attributes
    // are read.
    glGenVertexArrays(1, &renderer->_emptyArray);

    glGenVertexArrays(1, &renderer->_streamArray);
    glBindVertexArray(renderer->_streamArray);
    glGenBuffers(1, &renderer->_streamBuffer);
    // The buffer must be bound before the attribute pointers are set, because each pointer call
    // records the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->_streamBuffer);
    auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, colour)));
    glBindVertexArray(0);
    return renderer;
}

WorldRenderer::WorldRenderer(const MeshLibrary& meshes) : _meshes(meshes), _buffers(std::make_unique<Buffers>()) {}

// Handles are still 0 if Create gave up on a program. The destructor is defined here because the
// header only declares the types its unique_ptr members own.
WorldRenderer::~WorldRenderer() {
    if (_streamBuffer != 0) glDeleteBuffers(1, &_streamBuffer);
    if (_streamArray != 0) glDeleteVertexArrays(1, &_streamArray);
    if (_emptyArray != 0) glDeleteVertexArrays(1, &_emptyArray);
}

// The returned reference stays valid as the map grows, since an unordered_map does not move its
// elements on a rehash; ResolveMeshes relies on this to keep pointers to entries.
const WorldRenderer::Uploaded& WorldRenderer::MeshFor(const std::string& name) {
    auto it = _uploaded.find(name);
    if (it != _uploaded.end()) return *it;
    const MeshData* data = _meshes.Find(name);
    if (data == nullptr) {
        if (_warnedMissing.insert(name).second) Log::Warning("No mesh named \"" + name + "\"; drawing a box instead");
        // The box is stored under the missing name, so later requests for that name hit the cache.
        // The library has to hold a mesh named "box", as the result is dereferenced below.
        data = _meshes.Find("box");
    }
    return *_uploaded.emplace(name, GpuMesh::Upload(*data)).first;
}

void WorldRenderer::ResolveMeshes(const RenderRegistry& registry) {
    const std::vector<MeshRenderer*>& renderers = registry.MeshRenderers();
    // Slots match renderers by index, so a new generation of the registry's list makes the old
    // pairing meaningless and all slots start again at null.
    if (registry.Generation() != _resolvedGeneration) {
        _resolvedGeneration = registry.Generation();
        _meshOf.assign(renderers.size(), nullptr);
    }
    // A name that stays the same costs one comparison; only a new one is looked up.
    for (size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& renderer = *renderers[i];
        // A hidden renderer may keep a null slot. DrawMeshes skips on the same test before it
        // reads the slot, so the two checks must stay alike.
        if (!renderer.IsVisible()) continue;
        const Uploaded*& slot = _meshOf[i];
        if (slot == nullptr || slot->first != renderer.mesh) slot = &MeshFor(renderer.mesh);
    }
}

void WorldRenderer::DrawBackdrop(const WorldLook& look, const Matrix4& viewProjection) {
    const BackdropUniforms& at = _uniforms->backdrop;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _backdrop->Use();
    // The inverse takes screen positions back to world space, which gives the backdrop a view
    // direction for a pixel.
    _backdrop->Set(at.inverseViewProjection, glm::inverse(viewProjection));
    _backdrop->Set(at.shallowWater, look.shallowWater);
    _backdrop->Set(at.deepWater, look.deepWater);
    _backdrop->Set(at.lightColour, look.lightColour);
    _backdrop->Set(at.lightDirection, Normalized(look.lightDirection));
    glBindVertexArray(_emptyArray);
    // Three vertices without attribute data: the vertex shader has to make the positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // DrawMeshes does not switch depth writing on itself, so without this the opaque meshes would
    // not hide one another.
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawMeshes(const RenderRegistry& registry, const WorldLook& look, float timeSeconds,
                               const Matrix4& viewProjection, const CameraPose& pose) {
    ResolveMeshes(registry);
    const Vector3 eye = pose.position;
    const Vector3 forward = pose.rotation * Forward();
    std::vector<MeshDraw>& opaque = _buffers->opaque;
    std::vector<MeshDraw>& blended = _buffers->blended;
    opaque.clear();
    blended.clear();
    const std::vector<MeshRenderer*>& renderers = registry.MeshRenderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& renderer = *renderers[i];
        if (!renderer.IsVisible()) continue;
        const GpuMesh& mesh = *_meshOf[i]->second;
        Matrix4 model = renderer.transform().LocalToWorldMatrix();
        Vector3 centre = Vector3(model * Vector4(mesh.BoundsCentre(), 1.0f));
        Vector3 scale = renderer.transform().LossyScale();
        // The largest axis scale keeps the sphere around the whole mesh under uneven scaling: a
        // bounds radius of 0.5 with scale (1, -3, 2) gives 1.5.
        float radius = mesh.BoundsRadius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        // Skip what lies wholly behind the view; the rest is cheap enough to leave to clipping.
        float along = glm::dot(centre - eye, forward);
        // With a radius of 1.5, a centre 1 unit behind the eye gives 0.5 and is kept, while one 2
        // units behind gives -0.5 and is skipped.
        if (along + radius < 0.0f) continue;
        MeshDraw draw{&renderer, &mesh, model, along};
        (renderer.material.color.w < 0.999f ? blended : opaque).push_back(draw);
    }
    // Far to near, since blending mixes each surface with what is already drawn behind it. Opaque
    // meshes need no sorting because the depth test settles them.
    std::sort(blended.begin(), blended.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that a destination alpha of 1 stays 1: a source alpha of 0.5
    // gives 0.5 + 1 * 0.5. Blending colour factors alone would lower it to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const LitUniforms& at = _uniforms->lit;
    _lit->Use();
    at.water.Set(*_lit, look, eye);
    _lit->Set(at.viewProjection, viewProjection);
    _lit->Set(at.lightDirection, Normalized(look.lightDirection));
    _lit->Set(at.lightColour, look.lightColour);
    _lit->Set(at.ambientColour, look.ambientColour);
    _lit->Set(at.time, timeSeconds);
    _lit->Set(at.caustics, Vector3(look.causticStrength, look.causticsPerUnit, look.causticSpeed));
    auto drawMeshes = [&](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& draw : draws) {
            _lit->Set(at.model, draw.model);
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling: a model stretched by (2, 1, 1) scales its normals by (0.5, 1, 1).
            _lit->Set(at.normalMatrix, Matrix4(glm::transpose(glm::inverse(glm::mat3(draw.model)))));
            _lit->Set(at.materialColour, draw.renderer->material.color);
            _lit->Set(at.glow, draw.renderer->material.glow);
            const Sway& sway = draw.renderer->material.sway;
            _lit->Set(at.sway, Vector3(sway.amplitude, sway.phaseRadians, sway.wavesPerUnit));
            draw.mesh->Draw();
        }
    };
    drawMeshes(opaque);
    // See-through meshes are still tested against opaque depth but leave none of their own, so
    // they cannot cut out what is drawn later. Depth writing stays off for DrawStream.
    glDepthMask(GL_FALSE);
    drawMeshes(blended);
}

void WorldRenderer::DrawStream(const RenderRegistry& registry, const WorldLook& look, const Matrix4& viewProjection,
                               const CameraPose& pose) {
    const Vector3 eye = pose.position;
    std::vector<StreamVertex>& stream = _buffers->stream;
    stream.clear();
    for (const LineRenderer* line : registry.LineRenderers()) {
        if (!line->IsActiveAndEnabled()) continue;
        // A negative width counts as zero. A width of 0.2 puts the edges 0.1 to either side of the
        // line.
        float half = std::max(line->width, 0.0f) * 0.5f;
        // Each pair of neighbouring points gives its own quad, so four points make three quads and
        // a line with fewer than two points adds nothing.
        for (size_t i = 1; i < line->positions.size(); ++i) {
            Vector3 a = line->positions[i - 1];
            Vector3 b = line->positions[i];
            // The cross product is at right angles to both the segment and the direction from its
            // midpoint to the eye, which turns the strip's flat side to the camera.
            Vector3 side = Normalized(glm::cross(b - a, eye - (a + b) * 0.5f)) * half;
            PushQuad(stream, a - side, b - side, b + side, a + side, line->color, true);
        }
    }
    std::vector<Billboard>& particles = _buffers->particles;
    particles.clear();
    for (const ParticleSystem* system : registry.ParticleSystems()) {
        if (system->gameObject().ActiveInHierarchy()) ParticleBillboards::Collect(*system, particles);
    }
    Vector3 right = pose.rotation * Right();
    Vector3 up = pose.rotation * Up();
    for (const Billboard& p : particles) {
        // Size is the full edge length, so a size of 2 reaches 1 unit each way from the centre.
        Vector3 r = right * (p.size * 0.5f);
        Vector3 u = up * (p.size * 0.5f);
        PushQuad(stream, p.centre - r - u, p.centre + r - u, p.centre + r + u, p.centre - r + u, p.colour, false);
    }
    if (stream.empty()) return;
    const FlatUniforms& at = _uniforms->flat;
    _flat->Use();
    at.water.Set(*_flat, look, eye);
    _flat->Set(at.viewProjection, viewProjection);
    glBindVertexArray(_streamArray);
    // The array buffer binding is not part of the vertex array's state, so the upload needs it
    // bound again. The buffer's name stays the same from frame to frame, which keeps the attribute
    // pointers recorded in Create valid.
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex)), stream.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
    glBindVertexArray(0);
}

// Clearing comes before the camera and size checks, so a scene without a camera still gets the
// water colour. The size check also keeps the aspect ratio from dividing by zero.
void WorldRenderer::Draw(Scene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    const WorldLook& look = RenderSettings::Of(scene).look;
    CameraSystem& cameras = CameraSystem::Of(scene);
    const CameraPose pose = cameras.ViewPose();
    const bool hasCamera = cameras.ShownCamera() != nullptr;

    // The camera's height picks the shade: with the surface at 20 and the deep at -60, a camera at
    // -20 gives 40 / 80 = 0.5, an even mix. The lower limit on the divisor covers two equal
    // heights.
    Vector3 water = glm::mix(look.deepWater, look.shallowWater,
                             Clamp01((pose.position.y - look.deepHeight) / std::max(look.surfaceHeight - look.deepHeight, 1e-3f)));
    glClearColor(water.x, water.y, water.z, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the depth mask, so the depth buffer would keep its old contents if writing
    // were off here.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!hasCamera || width <= 0 || height <= 0) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Matrix4 viewProjection = pose.ProjectionMatrix(aspect) * pose.ViewMatrix();
    const RenderRegistry& registry = RenderRegistry::Of(scene);
    DrawBackdrop(look, viewProjection);
    DrawMeshes(registry, look, scene.time.time, viewProjection, pose);
    // Lines and particles in one stream, after the solid world, without writing depth.
    DrawStream(registry, look, viewProjection, pose);
    // Undoes the depth state the mesh pass left behind, also when DrawStream returned early with
    // nothing to draw. Blending stays on.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

} // namespace engine
