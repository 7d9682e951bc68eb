/*
 * Keeps sprites in a map ordered by name and lends out pointers to the stored ones.
 */
#include "engine/ui/SpriteLibrary.h"

namespace engine {

void SpriteLibrary::Add(std::string name, VectorSprite sprite) {
    _sprites.insert_or_assign(std::move(name), std::move(sprite));
}

// Map nodes do not move, so the pointer outlasts later Adds; replacing the name changes the sprite
// behind it.
const VectorSprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

} // namespace engine
