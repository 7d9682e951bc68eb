#include "engine/render/RenderRegistry.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

RenderRegistry& RenderRegistry::Of(Scene& scene) {
    return scene.GetOrAddSystem<RenderRegistry>();
}

template <class T>
void RenderRegistry::Insert(std::vector<T*>& list, T& item) {
    list.push_back(&item);
    ++_generation;
}

template <class T>
void RenderRegistry::Erase(std::vector<T*>& list, T& item) {
    ++_generation;
    // A scene tearing down destroys everything: one at a time each removal would cost the whole
    // list, and nothing is drawn again.
    if (scene().IsTornDown()) {
        _meshes.clear();
        _lines.clear();
        _particles.clear();
        return;
    }
    // From the back: what was made last (a pooled helper, an effect) goes first as a rule.
    const auto found = std::find(list.rbegin(), list.rend(), &item);
    if (found != list.rend()) list.erase(std::next(found).base());
}

void RenderRegistry::Add(MeshRenderer& renderer) {
    Insert(_meshes, renderer);
}

void RenderRegistry::Add(LineRenderer& line) {
    Insert(_lines, line);
}

void RenderRegistry::Add(ParticleSystem& particles) {
    Insert(_particles, particles);
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
    Erase(_meshes, renderer);
}

void RenderRegistry::Remove(LineRenderer& line) {
    Erase(_lines, line);
}

void RenderRegistry::Remove(ParticleSystem& particles) {
    Erase(_particles, particles);
}

} // namespace engine
