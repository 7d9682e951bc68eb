/*
 * Maps clip names to a length and a render function, which runs again on each request for samples
 * because no result is kept here.
 */
#include "engine/audio/ClipLibrary.h"

namespace engine {

void ClipLibrary::Add(std::string name, float lengthSeconds, Render render) {
    _clips.insert_or_assign(std::move(name), Clip{lengthSeconds, std::move(render)});
}

bool ClipLibrary::Has(std::string_view name) const {
    return _clips.find(name) != _clips.end();
}

float ClipLibrary::LengthOf(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? 0.0f : it->second.lengthSeconds;
}

std::vector<float> ClipLibrary::Samples(std::string_view name, int sampleRate) const {
    auto it = _clips.find(name);
    // Calling an empty std::function throws, so a clip added without a render yields no samples
    // instead.
    if (it == _clips.end() || sampleRate <= 0 || !it->second.render) return {};
    return it->second.render(sampleRate);
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(_clips.size());
    for (const auto& [name, clip] : _clips) names.push_back(name);
    return names;
}

} // namespace engine
