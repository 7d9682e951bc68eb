#pragma once

#include "engine/ui/VectorSprite.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pictures found by name, for Image::sprite. An image whose sprite is not in the library is
/// drawn as the plain shape its name suggests (see the backend's UiShapes).
class SpriteLibrary {
public:
    /// Adds `sprite` under `name`, replacing any sprite of that name.
    void Add(std::string name, VectorSprite sprite);
    /// The sprite called `name`, or null when there is none.
    const VectorSprite* Find(std::string_view name) const;
    /// Every name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, VectorSprite, std::less<>> _sprites;
};

} // namespace engine
