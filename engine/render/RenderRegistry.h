#pragma once

#include "engine/core/SceneSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;

/// The scene's drawables, for the backend: every mesh renderer, line renderer and particle system
/// joins its list when it wakes and leaves it when destroyed, so a frame walks them without
/// searching the scene. Lists keep wake order and hold inactive and disabled ones too (the backend
/// skips what is not shown). Generation changes whenever a list does, so a backend may keep what it
/// worked out for each entry until then.
class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene& scene) : SceneSystem(scene) {}

    /// The scene's registry, added on first use.
    static RenderRegistry& Of(Scene& scene);

    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshes; }
    const std::vector<LineRenderer*>& LineRenderers() const { return _lines; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    uint64_t Generation() const { return _generation; }

    /// Called by the components as they wake and as they are destroyed.
    void Add(MeshRenderer& renderer);
    void Add(LineRenderer& line);
    void Add(ParticleSystem& particles);
    void Remove(MeshRenderer& renderer);
    void Remove(LineRenderer& line);
    void Remove(ParticleSystem& particles);

private:
    template <class T>
    void Insert(std::vector<T*>& list, T& item);
    template <class T>
    void Erase(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> _meshes;
    std::vector<LineRenderer*> _lines;
    std::vector<ParticleSystem*> _particles;
    uint64_t _generation = 0;
};

} // namespace engine
