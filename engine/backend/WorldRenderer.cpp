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
#include "engine/render/RenderSettings.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

struct StreamVertex {
    float position[3];
    float corner[2];
    float colour[4];
};

void Push(std::vector<StreamVertex>& out, Vector3 p, Vector2 corner, Vector4 c) {
    out.push_back({{p.x, p.y, p.z}, {corner.x, corner.y}, {c.x, c.y, c.z, c.w}});
}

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

void SetWater(const ShaderProgram& program, const WorldLook& look, Vector3 cameraPosition) {
    program.Set(program.Uniform("uCameraPosition"), cameraPosition);
    program.Set(program.Uniform("uShallowWater"), look.shallowWater);
    program.Set(program.Uniform("uDeepWater"), look.deepWater);
    program.Set(program.Uniform("uSurfaceHeight"), look.surfaceHeight);
    program.Set(program.Uniform("uDeepHeight"), look.deepHeight);
    program.Set(program.Uniform("uFogDensity"), look.fogDensity);
    program.Set(program.Uniform("uTint"), look.tint);
}

struct MeshDraw {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    Matrix4 model;
    float distance;
};

} // namespace

std::unique_ptr<WorldRenderer> WorldRenderer::Create(const MeshLibrary& meshes, std::string& error) {
    std::unique_ptr<WorldRenderer> renderer(new WorldRenderer(meshes));
    std::string litFragment = std::string(shaders::LitFragmentHead) + shaders::WaterFunctions + shaders::LitFragmentMain;
    renderer->_lit = ShaderProgram::Create(shaders::LitVertex, litFragment.c_str(), error);
    if (!renderer->_lit) return nullptr;
    std::string flatFragment =
        std::string(shaders::FlatFragmentHead) + shaders::WaterFunctions + shaders::FlatFragmentMain;
    renderer->_flat = ShaderProgram::Create(shaders::FlatVertex, flatFragment.c_str(), error);
    if (!renderer->_flat) return nullptr;
    renderer->_backdrop = ShaderProgram::Create(shaders::BackdropVertex, shaders::BackdropFragment, error);
    if (!renderer->_backdrop) return nullptr;
    glGenVertexArrays(1, &renderer->_emptyArray);

    glGenVertexArrays(1, &renderer->_streamArray);
    glBindVertexArray(renderer->_streamArray);
    glGenBuffers(1, &renderer->_streamBuffer);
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

WorldRenderer::WorldRenderer(const MeshLibrary& meshes) : _meshes(meshes) {}

WorldRenderer::~WorldRenderer() {
    if (_streamBuffer != 0) glDeleteBuffers(1, &_streamBuffer);
    if (_streamArray != 0) glDeleteVertexArrays(1, &_streamArray);
    if (_emptyArray != 0) glDeleteVertexArrays(1, &_emptyArray);
}

const GpuMesh& WorldRenderer::MeshFor(const std::string& name) {
    auto it = _uploaded.find(name);
    if (it != _uploaded.end()) return *it->second;
    const MeshData* data = _meshes.Find(name);
    if (data == nullptr) {
        if (_warnedMissing.insert(name).second) Log::Warning("No mesh named \"" + name + "\"; drawing a box instead");
        data = _meshes.Find("box");
    }
    return *_uploaded.emplace(name, GpuMesh::Upload(*data)).first->second;
}

void WorldRenderer::Draw(Scene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    const WorldLook& look = RenderSettings::Of(scene).look;
    CameraSystem& cameras = CameraSystem::Of(scene);
    auto pose = cameras.ViewPose();
    bool hasCamera = cameras.ShownCamera() != nullptr;

    Vector3 water = glm::mix(look.deepWater, look.shallowWater,
                             Clamp01((pose.position.y - look.deepHeight) / std::max(look.surfaceHeight - look.deepHeight, 1e-3f)));
    glClearColor(water.x, water.y, water.z, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!hasCamera || width <= 0 || height <= 0) return;

    float aspect = static_cast<float>(width) / static_cast<float>(height);
    Matrix4 viewProjection = pose.ProjectionMatrix(aspect) * pose.ViewMatrix();
    Vector3 eye = pose.position;
    Vector3 forward = pose.rotation * Forward();

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _backdrop->Use();
    _backdrop->Set(_backdrop->Uniform("uInverseViewProjection"), glm::inverse(viewProjection));
    _backdrop->Set(_backdrop->Uniform("uShallowWater"), look.shallowWater);
    _backdrop->Set(_backdrop->Uniform("uDeepWater"), look.deepWater);
    _backdrop->Set(_backdrop->Uniform("uLightColour"), look.lightColour);
    _backdrop->Set(_backdrop->Uniform("uLightDirection"), Normalized(look.lightDirection));
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);

    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> blended;
    for (MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->IsVisible()) continue;
        const GpuMesh& mesh = MeshFor(renderer->mesh);
        Matrix4 model = renderer->transform().LocalToWorldMatrix();
        Vector3 centre = Vector3(model * Vector4(mesh.BoundsCentre(), 1.0f));
        Vector3 scale = renderer->transform().LossyScale();
        float radius = mesh.BoundsRadius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        // Skip what lies wholly behind the view; the rest is cheap enough to leave to clipping.
        float along = glm::dot(centre - eye, forward);
        if (along + radius < 0.0f) continue;
        MeshDraw draw{renderer, &mesh, model, along};
        (renderer->material.color.w < 0.999f ? blended : opaque).push_back(draw);
    }
    std::sort(blended.begin(), blended.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    _lit->Use();
    SetWater(*_lit, look, eye);
    _lit->Set(_lit->Uniform("uViewProjection"), viewProjection);
    _lit->Set(_lit->Uniform("uLightDirection"), Normalized(look.lightDirection));
    _lit->Set(_lit->Uniform("uLightColour"), look.lightColour);
    _lit->Set(_lit->Uniform("uAmbientColour"), look.ambientColour);
    _lit->Set(_lit->Uniform("uTime"), scene.time.time);
    _lit->Set(_lit->Uniform("uCaustics"), Vector3(look.causticStrength, look.causticsPerUnit, look.causticSpeed));
    int modelAt = _lit->Uniform("uModel");
    int normalAt = _lit->Uniform("uNormalMatrix");
    int colourAt = _lit->Uniform("uMaterialColour");
    int swayAt = _lit->Uniform("uSway");
    int glowAt = _lit->Uniform("uGlow");
    auto drawMeshes = [&](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& draw : draws) {
            _lit->Set(modelAt, draw.model);
            _lit->Set(normalAt, Matrix4(glm::transpose(glm::inverse(glm::mat3(draw.model)))));
            _lit->Set(colourAt, draw.renderer->material.color);
            _lit->Set(glowAt, draw.renderer->material.glow);
            const Sway& sway = draw.renderer->material.sway;
            _lit->Set(swayAt, Vector3(sway.amplitude, sway.phaseRadians, sway.wavesPerUnit));
            draw.mesh->Draw();
        }
    };
    drawMeshes(opaque);
    glDepthMask(GL_FALSE);
    drawMeshes(blended);

    // Lines and particles in one stream, after the solid world, without writing depth.
    std::vector<StreamVertex> stream;
    for (LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
        if (!line->IsActiveAndEnabled()) continue;
        float half = std::max(line->width, 0.0f) * 0.5f;
        for (size_t i = 1; i < line->positions.size(); ++i) {
            Vector3 a = line->positions[i - 1];
            Vector3 b = line->positions[i];
            Vector3 side = Normalized(glm::cross(b - a, eye - (a + b) * 0.5f)) * half;
            PushQuad(stream, a - side, b - side, b + side, a + side, line->color, true);
        }
    }
    std::vector<Billboard> particles;
    for (ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>()) ParticleBillboards::Collect(*system, particles);
    Vector3 right = pose.rotation * Right();
    Vector3 up = pose.rotation * Up();
    for (const Billboard& p : particles) {
        Vector3 r = right * (p.size * 0.5f);
        Vector3 u = up * (p.size * 0.5f);
        PushQuad(stream, p.centre - r - u, p.centre + r - u, p.centre + r + u, p.centre - r + u, p.colour, false);
    }
    if (!stream.empty()) {
        _flat->Use();
        SetWater(*_flat, look, eye);
        _flat->Set(_flat->Uniform("uViewProjection"), viewProjection);
        glBindVertexArray(_streamArray);
        glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex)), stream.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
        glBindVertexArray(0);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

} // namespace engine
